#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"

namespace islet {

class CharacterInfo;
class CharacterView;
class Node;
class WorldView;

// The worker nodes of the loaded world and the views bound to them: it takes each present
// worker's node from the pool under "CharacterRoot", owns its view and lists the views that get
// a frame (the hired worker's too, while hired, owned by the reward characters). A new worker
// (CreateCharacter) gets its node and the camera looks at the rescue point. Part of the
// WorldView.
class WorkerViews {
 public:
  WorkerViews(WorldView& world, Node* characterRoot);
  ~WorkerViews();
  WorkerViews(const WorkerViews&) = delete;
  WorkerViews& operator=(const WorkerViews&) = delete;

  // Takes "Character"/"Character_<Index>" from the pool under "CharacterRoot" (position kept),
  // lists it and binds a worker view to it; null when the template or the root is missing.
  Node* CreateCharacter(CharacterInfo* c);
  // By position: a worker's frame may add a view (a hired worker joins).
  void m_Update();
  // Lists a view owned elsewhere for the frames, once: a second frame per frame would run its
  // timers twice as fast.
  void AddView(CharacterView* view);
  void RemoveView(CharacterView* view);
  // Forgets the nodes and destroys the owned views, leaving them bound.
  void Clear();
  // Unbinds every listed view, then Clear.
  void ClearData();

  // The first worker view whose worker waits to be rescued; null when none does.
  CharacterView* GetWaitRescueCharacter() const;
  // The views that get a frame: the present workers in creation order, the hired worker while
  // hired.
  const std::vector<CharacterView*>& CharacterViewList() const { return characterViewList; }
  // The worker nodes in creation order.
  std::vector<Node*> CharacterGOList() const;
  Node* CharacterRoot() const { return characterRoot.Get(); }
  // Takes the node `templateName` of pool group "Character" under `parent`; null when either
  // is missing.
  static Node* TakeCharacterNode(const std::string& templateName, Node* parent);

  void InitMsg();
  void ClearMsg();

 private:
  static const Send::Listener<WorkerViews> kListeners[];

  void OnCreateCharacter(const Objs& objs);

  WorldView& world;
  Weak<Node> characterRoot;
  std::vector<Weak<Node>> characterGOList;
  std::vector<std::unique_ptr<CharacterView>> workerViews;
  std::vector<CharacterView*> characterViewList;
};

}  // namespace islet
