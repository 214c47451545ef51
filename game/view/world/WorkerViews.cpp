/*
 * Keeps three lists for the workers on screen: weak handles to their nodes, the owned views, and
 * raw pointers to the views that get a frame. CreateCharacter appends to all three, while AddView
 * and RemoveView touch only the raw list, so a view owned elsewhere has to be removed before its
 * owner destroys it. New workers arrive over the bus between InitMsg and ClearMsg.
 */
#include "game/view/world/WorkerViews.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/view/world/WorldView.h"

namespace islet {

const Send::Listener<WorkerViews> WorkerViews::kListeners[] = {
    {SendType::CreateCharacter, &WorkerViews::OnCreateCharacter},
};

WorkerViews::WorkerViews(WorldView& world, Node* characterRoot) : world(world), characterRoot(characterRoot) {}

WorkerViews::~WorkerViews() = default;

void WorkerViews::InitMsg() { Send::RegisterAll(this, kListeners); }

void WorkerViews::ClearMsg() { Send::UnregisterAll(this, kListeners); }

void WorkerViews::m_Update() {
  // The size is read again on each pass and the view fetched by index, because a push_back during
  // an update may move the storage and would invalidate an iterator.
  for (size_t i = 0; i < characterViewList.size(); ++i) characterViewList[i]->m_Update();
}

void WorkerViews::AddView(CharacterView* view) {
  if (std::find(characterViewList.begin(), characterViewList.end(), view) == characterViewList.end())
    characterViewList.push_back(view);
}

void WorkerViews::RemoveView(CharacterView* view) { std::erase(characterViewList, view); }

void WorkerViews::Clear() {
  characterGOList.clear();
  // The raw pointers go before the views they point to are destroyed.
  characterViewList.clear();
  workerViews.clear();
}

void WorkerViews::ClearData() {
  // Unbinding needs live views, so it runs before Clear; views owned elsewhere are unbound here
  // too.
  for (CharacterView* view : characterViewList) view->ClearData();
  Clear();
}

void WorkerViews::OnCreateCharacter(const Objs& objs) {
  auto* c = ReadObj<CharacterInfo*>(objs, 0);
  if (!c || !*c) return;
  CreateCharacter(*c);
  Node* rescue = world.Places().GetRescuePoint();
  // The worker exists by now, so a missing point only costs the camera move.
  if (Node* point = rescue ? rescue->GetChild(0) : nullptr)
    Send::SendMsg(SendType::CameraToPoint, MakeObjs(point->Position()));
  else
    Log::Warning("CreateCharacter: the rescue point has no child to look at");
}

CharacterView* WorkerViews::GetWaitRescueCharacter() const {
  for (CharacterView* view : characterViewList)
    if (CharacterInfo* c = view->GetCharacterInfo(); c && c->ActiveState() == CharacterActiveState::WaitRescued)
      return view;
  return nullptr;
}

std::vector<Node*> WorkerViews::CharacterGOList() const {
  std::vector<Node*> out;
  for (const auto& w : characterGOList)
    if (Node* n = w.Get()) out.push_back(n);
  return out;
}

Node* WorkerViews::TakeCharacterNode(const std::string& templateName, Node* parent) {
  if (!parent) return nullptr;
  return ObjectPool::Instance().Get("Character", templateName, parent, false);
}

Node* WorkerViews::CreateCharacter(CharacterInfo* c) {
  if (!c) return nullptr;
  // Index 2 asks the pool for "Character_2".
  Node* node = TakeCharacterNode("Character_" + std::to_string(c->Index()), characterRoot.Get());
  if (!node) return nullptr;
  characterGOList.emplace_back(node);
  workerViews.push_back(std::make_unique<CharacterView>(node));
  characterViewList.push_back(workerViews.back().get());
  workerViews.back()->SetData(c);
  return node;
}

}  // namespace islet
