#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPath.h"
#include "engine/ui/UiText.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/ui/WindowMgr.h"
#include "support/WorldFixture.h"

namespace islet::test {

// The world's logic loaded from a fresh store on the shipped tables, the object pool ready,
// and the HUD's windows from the shipped templates, reached the way a finger reaches them:
// by path under a window's node.
class HudFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    ObjectPool::Instance().Init();
    Load();
  }

  template <class W>
  static Node* Win() {
    W* w = W::Instance();
    EXPECT_NE(w, nullptr) << W::kTypeName;
    return w ? w->GetNode() : nullptr;
  }
  template <class W>
  static void Open() { WindowMgr::Instance().OpenWindow<W>(); }
  template <class W>
  static bool IsOpen() { return WindowMgr::Instance().IsOpen(W::kTypeName); }
  template <class W>
  static bool Click(const std::string& path) { return ClickButton(Win<W>(), path); }

  static Node* At(Node* root, const std::string& path) {
    Node* n = FindIndexedPath(root, path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
  static std::string TextAt(Node* root, const std::string& path) {
    Node* n = At(root, path);
    auto* t = n ? n->GetComponent<UiText>() : nullptr;
    return t ? t->Text() : "<no text>";
  }
  static std::string SpriteAt(Node* root, const std::string& path) {
    Node* n = At(root, path);
    auto* i = n ? n->GetComponent<UiImage>() : nullptr;
    return i ? i->SpriteName() : "<no image>";
  }
  static Color ColorAt(Node* root, const std::string& path) {
    Node* n = At(root, path);
    auto* i = n ? n->GetComponent<UiImage>() : nullptr;
    return i ? i->GetColor() : Color();
  }
  static bool ShownAt(Node* root, const std::string& path) {
    Node* n = At(root, path);
    return n && n->ActiveInHierarchy();
  }
  static bool InteractableAt(Node* root, const std::string& path) {
    Node* n = At(root, path);
    auto* b = n ? n->GetComponent<UiButton>() : nullptr;
    return b && b->Interactable();
  }
  // Stores a level for a task of the current world and reloads its state from the store.
  static void SetLevel(TaskInfo& task, int level) {
    LocalSave::SetInt(task.GetSaveKey(TaskInfo::LEVEL), level);
    task.SetData(WorldMgr::Instance().CurWorldInfo());
  }
};

}  // namespace islet::test
