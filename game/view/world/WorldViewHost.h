#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/model/world/WorldViewPort.h"

namespace islet {

class Node;
class WorldView;

// The scene of the loaded world: the world node taken from the pool and the WorldView bound
// to it and the world's state, driven by the world manager through its port. It also answers
// the messages that change the construction site (a making begun, the current task changed, a
// boost over, a fill begun, a completion). Its listeners are registered at construction: the
// boot makes it just before the world manager starts listening, so each of them runs where
// the world manager's own did, just before its rules. The view side finds the loaded world's
// node and view through it (CurWorldNode, CurWorldView).
class WorldViewHost final : public WorldViewPort {
 public:
  // The host the world manager holds; null when it holds none (headless).
  static WorldViewHost* Current();
  // The loaded world's scene node and view; null when none is loaded or there is no host.
  static Node* CurWorldNode();
  static WorldView* CurWorldView();

  WorldViewHost();
  ~WorldViewHost() override;
  WorldViewHost(const WorldViewHost&) = delete;
  WorldViewHost& operator=(const WorldViewHost&) = delete;

  void LoadView(int worldIndex, WorldInfo* world) override;
  void DropView() override;
  void DropWorld() override;
  void UpdateView() override;
  bool HasView() const override { return view != nullptr; }
  Node* WorldNode() const { return worldNode.Get(); }
  WorldView* View() const { return view.get(); }

 private:
  void OnStartMaking(const Objs& objs);
  void OnCurTaskChange(const Objs& objs);
  void OnBoostComplete(const Objs& objs);
  void OnStartFillIsland(const Objs& objs);
  void OnTaskComplete(const Objs& objs);

  Weak<Node> worldNode;
  std::unique_ptr<WorldView> view;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<WorldViewHost> kListeners[];
};

}  // namespace islet
