#include "app/SimPlayer.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/TapRouter.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/UiRect.h"
#include "game/model/production/TaskInfo.h"
#include "game/view/ui/FacilityItemView.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/LevelUpItemView.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "game/view/world/WorldViewHost.h"

namespace islet::app {
namespace {

// The list item of the task named `task`, in the build or upgrade window; null when none.
Node* ListItem(BaseWindow* win, std::string_view task) {
  // Generic because the two windows' lists hold different item types; an item without a task is
  // passed over.
  auto find = [&](const auto& items) -> Node* {
    for (auto& item : items)
      if (item->GetTaskInfo() && item->GetTaskInfo()->Name() == task) return item->ItemGO();
    return nullptr;
  };
  if (auto* f = dynamic_cast<FacilityWindow*>(win)) return find(f->ItemViewList());
  if (auto* l = dynamic_cast<LevelUpWindow*>(win)) return find(l->ItemViewList());
  return nullptr;
}

// Walks `path` from the window's node: plain and indexed segments go through FindIndexedPath,
// a segment #@NAME steps to the list item of that task when it sits right below the node reached.
Node* Resolve(BaseWindow* win, std::string_view path) {
  // For "List/#@Boat/Buy", "List" is collected, then walked when "#@Boat" is met; the item becomes
  // the node, and "Buy" is walked after the loop. An empty path gives the window's own node.
  Node* node = win->GetNode();
  std::string plain;  // plain segments not walked yet
  auto walkPlain = [&] {
    if (!plain.empty()) node = FindIndexedPath(node, plain);
    plain.clear();
    return node != nullptr;
  };
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(pos, end - pos);
    pos = end + 1;
    if (!seg.starts_with("#@")) {
      plain += (plain.empty() ? "" : "/") + std::string(seg);
      continue;
    }
    if (!walkPlain()) return nullptr;
    Node* item = ListItem(win, seg.substr(2));
    if (!item || item->Parent() != node) return nullptr;
    node = item;
  }
  walkPlain();
  return node;
}

// A finger first scrolls a list until the button is in its viewport (a list may hide what is
// scrolled out of sight).
void ScrollIntoView(Node* node) {
  for (Node* n = node->Parent(); n; n = n->Parent()) {
    auto* scroll = n->GetComponent<ScrollView>();
    Node* view = scroll ? scroll->Viewport() : nullptr;
    auto* rect = view ? view->GetComponent<UiRect>() : nullptr;
    if (!rect) continue;
    Vector3 at = view->InverseTransformPoint(node->Position());
    Vector2 min = rect->LocalMin(), max = min + rect->Size();
    Vector2 centre = (min + max) * 0.5f;
    Vector2 move{scroll->Horizontal() && (at.x < min.x || at.x > max.x) ? centre.x - at.x : 0,
                 scroll->Vertical() && (at.y < min.y || at.y > max.y) ? centre.y - at.y : 0};
    if (move.x != 0 || move.y != 0) scroll->Drag(move);
    return;
  }
}

TouchResult TapAt(Node* node) {
  if (!node) return TouchResult::NoTarget;
  return TapRouter::TapNode(node) ? TouchResult::Done : TouchResult::Ignored;
}

}  // namespace

Node* SimPlayer::FindInWindow(const std::string& window, std::string_view path) {
  if (!WindowMgr::Instance().IsOpen(window)) return nullptr;
  BaseWindow* win = WindowMgr::Instance().GetWindow(window);
  return win ? Resolve(win, path) : nullptr;
}

TouchResult SimPlayer::Click(const std::string& window, std::string_view path) {
  // FindInWindow gives null for a closed window as for a missing node, so the window is tested
  // here first to tell them apart.
  if (!WindowMgr::Instance().IsOpen(window)) return TouchResult::NoWindow;
  return ClickNode(FindInWindow(window, path));
}

TouchResult SimPlayer::ClickNode(Node* node) {
  UiButton* button = node ? node->GetComponent<UiButton>() : nullptr;
  if (!button) return TouchResult::NoTarget;
  ScrollIntoView(node);
  // A finger cannot press a hidden or disabled button, nor one under a group that lets
  // pointers through.
  if (!button->CanClick() || !OpacityGroup::AllowsRaycasts(node)) return TouchResult::Ignored;
  return button->Click() ? TouchResult::Done : TouchResult::Ignored;
}

TouchResult SimPlayer::Tap(std::string_view path) { return TapAt(FindIndexedPath(Engine::Instance().SceneRoot(), path)); }

TouchResult SimPlayer::TapWorker(int index) {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world || index < 0 || index >= static_cast<int>(world->CharacterInfoList().size())) return TouchResult::NoTarget;
  CharacterView* view = CharacterView::Of(*world->CharacterInfoList()[static_cast<size_t>(index)]);
  return TapAt(view ? view->ItemGO() : nullptr);
}

TouchResult SimPlayer::TapMarker(int index) {
  Node* world = WorldViewHost::CurWorldNode();
  return TapAt(world ? FindByName(world, "reclamation_" + std::to_string(index)) : nullptr);
}

Node* SimPlayer::FindByName(Node* root, std::string_view name) {
  // Cuts off the whole branch. The search goes depth first, so of two nodes with the name, the one
  // in the earlier branch wins. `root` must not be null.
  if (!root->ActiveInHierarchy()) return nullptr;
  if (root->Name() == name) return root;
  for (auto& child : root->Children())
    if (Node* n = FindByName(child.get(), name)) return n;
  return nullptr;
}

const char* SimPlayer::Describe(TouchResult r) {
  switch (r) {
    case TouchResult::Done: return "done";
    case TouchResult::Ignored: return "ignored";
    case TouchResult::NoWindow: return "the window is not open";
    case TouchResult::NoTarget: return "no such node";
  }
  return "?";
}

}  // namespace islet::app
