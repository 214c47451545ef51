/*
 * Keeps windows by name, creating them on demand, and runs their opening and closing. Both
 * OpenWindow and CloseWindow fetch the window, update openList, run the window's own sequence and
 * then tell the listeners, in that order. Window hooks can call back into the manager midway, so
 * the list is already current when they run.
 */
#include "game/view/ui/WindowMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/model/framework/LocalAssetMgr.h"
#include "game/view/ui/UIRootTwoD.h"
#include "game/view/ui/WindowInfo.h"

namespace islet {

void WindowMgr::Clear() {
  allList.clear();
  openList.clear();
  maskItemViewList.clear();
}

void WindowMgr::OpenWindow(const std::string& name) {
  BaseWindow* win = GetWindow(name);
  if (!win) {
    Log::Error("open window fail window is null " + name);
    return;
  }
  if (win->HasOpen()) return;
  // The group is closed before the new name is listed; otherwise the window would be among those
  // to close.
  if (int group = win->windowInfo()->group; group != 0) CloseGroupWindow(group);
  openList.push_back(name);
  win->GetNode()->SetAsLastSibling();
  // If a hook of window A opens B here, openList reads A, B, but the listeners hear of B before A.
  win->DoOpen();
  Notify(name, true);
}

void WindowMgr::CloseWindow(const std::string& winName) {
  BaseWindow* win = GetWindow(winName);
  if (!win) {
    Log::Error("open window fail window is null " + winName);
    return;
  }
  if (!win->HasOpen()) return;
  // Hooks run by DoClose already see IsOpen as false for this window.
  openList.erase(std::remove(openList.begin(), openList.end(), winName), openList.end());
  win->DoClose(true);
  Notify(winName, false);
}

void WindowMgr::CloseGroupWindow(int group) {
  // Closing a window can erase its name from openList, so the loop walks a copy.
  const std::vector<std::string> names = openList;
  for (const std::string& name : names) {
    // Looks in the map directly, because GetWindow would create a window that is missing from it.
    const Weak<BaseWindow>* entry = allList.Find(name);
    BaseWindow* win = entry ? entry->Get() : nullptr;
    if (win && win->windowInfo()->group == group) win->CloseWindow();
  }
}

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
  if (const Weak<BaseWindow>* entry = allList.Find(name)) return entry->Get();
  BaseWindow* win = InstantiateWin(name);
  allList.Insert(name, Weak<BaseWindow>(win));
  return win;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
  Node* tpl = LocalAssetMgr::Instance().Load_UI(winName);
  if (!tpl) {
    Log::Error(fmt::format("无法获得窗口{0}资源！", winName));
    return nullptr;
  }
  // The template is active, so the window's creation step runs inside the copy.
  Node* node = tpl->Clone();
  node->SetName("Win_" + winName);
  node->SetActive(false);
  auto* win = node->GetComponent<BaseWindow>();
  if (!win) {
    Log::Error("预制上没有挂对应的脚本:" + winName);
    // The copy is already in existence, so a failed creation has to remove it.
    Engine::Destroy(node);
    return nullptr;
  }
  WinSetParent(win);
  return win;
}

void WindowMgr::WinSetParent(BaseWindow* win) {
  if (!win) return;
  UIRootTwoD* root = UIRootTwoD::Instance();
  if (!root) {
    Log::Warning("no UI root; window " + win->WindowName() + " stays outside the canvas layers");
    return;
  }
  root->SortWindow(win->GetNode(), win->windowInfo()->windowType);
}

std::shared_ptr<MaskItemView> WindowMgr::GetMaskView(Node* winTR) {
  std::shared_ptr<MaskItemView> view;
  // A backdrop whose node is gone is passed over even if its state says free.
  for (auto& m : maskItemViewList)
    if (m->State() == UIMaskState::None && m->ItemGO()) {
      view = m;
      break;
    }
  if (!view) {
    Node* tpl = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
    if (!tpl) return nullptr;
    // Ownership is shared with the caller, so Clear can drop the list while a window still holds
    // its backdrop.
    view = std::make_shared<MaskItemView>(tpl->Clone());
    maskItemViewList.push_back(view);
  }
  view->SetData(winTR);
  return view;
}

bool WindowMgr::IsOpen(const std::string& name) const {
  return std::find(openList.begin(), openList.end(), name) != openList.end();
}

void WindowMgr::Notify(const std::string& name, bool opened) {
  // A listener may add another during the call; the copy keeps the loop valid, and the newcomer
  // hears the next change.
  const auto listeners = listeners_;
  for (const auto& fn : listeners) fn(name, opened);
}

}  // namespace islet
