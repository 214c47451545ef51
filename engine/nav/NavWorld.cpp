/*
 * Runs navigation once a frame over lists of raw pointers it does not own. Step carves the main
 * graph, prunes finished cuts and then moves the agents, so they see this frame's tile changes.
 * Cuts and agents carry a `listed_` flag that has to agree with their place in the list.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavGraph.h"

namespace islet {
namespace {

NavWorld* g_world = nullptr;

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

NavWorld& NavWorld::Instance() { return RegistryInstance(g_world); }
NavWorld* NavWorld::Find() { return g_world; }

NavWorld::NavWorld() { systemId_ = Engine::Instance().AddSystem(FramePhase::Input, [this] { Step(); }); }

NavWorld::~NavWorld() {
  if (Engine::Exists()) Engine::Instance().RemoveSystem(systemId_);
  // Clearing the flags lets components that outlive this world join another one; AddCut and
  // AddAgent turn away whatever is still marked.
  for (NavCut* c : cuts_) c->listed_ = false;
  for (NavAgent* a : agents_) a->listed_ = false;
}

// Adding a graph again keeps its place, so the main graph does not change.
void NavWorld::AddGraph(NavGraph* g) { AddOnce(graphs_, g); }
void NavWorld::RemoveGraph(NavGraph* g) { Erase(graphs_, g); }

void NavWorld::AddCut(NavCut* c) {
  if (c->listed_) return;
  c->listed_ = true;
  cuts_.push_back(c);
}

void NavWorld::RemoveCut(NavCut* c) {
  c->listed_ = false;
  Erase(cuts_, c);
}

void NavWorld::AddAgent(NavAgent* a) {
  if (a->listed_) return;
  a->listed_ = true;
  agents_.push_back(a);
}

void NavWorld::RemoveAgent(NavAgent* a) {
  a->listed_ = false;
  Erase(agents_, a);
}

void NavWorld::Step() {
  NavGraph* graph = MainGraph();
  if (graph && graph->HasMesh()) graph->ApplyCuts(cuts_, graph->Settings().maxTileBuildsPerFrame);
  // A disabled cut leaves the list once its hole is gone; enabling it lists it again.
  std::erase_if(cuts_, [](NavCut* c) {
    // A disabled cut that is still carved or has a change waiting stays listed, so that the next
    // ApplyCuts is still handed it.
    bool drop = !c->IsActiveAndEnabled() && !c->IsCarved() && !c->ChangePending();
    if (drop) c->listed_ = false;
    return drop;
  });
  const float dt = Engine::Instance().DeltaTime();
  // Index loop: a link hook started by an agent may add or remove agents.
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->Step(graph, dt);
}

}  // namespace islet
