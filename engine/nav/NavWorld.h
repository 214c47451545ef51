#pragma once
#include <vector>

namespace islet {

class NavAgent;
class NavCut;
class NavGraph;

// The navigation step of every frame and the lists it walks: the enabled graphs, the cuts and
// the enabled agents, each in the order they joined. At the start of each frame (the engine's
// input phase) it brings the main graph up to date with its cuts and then moves every walking
// agent, so behaviours see this frame's positions in their Update. One instance per run, in
// the singleton registry; the components join and leave it themselves.
class NavWorld {
 public:
  static NavWorld& Instance();
  // The instance if one exists, else null (teardown code must not create one).
  static NavWorld* Find();

  NavWorld();
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // The graph that agents walk on and cuts carve: the first enabled graph, or null.
  NavGraph* MainGraph() const { return graphs_.empty() ? nullptr : graphs_.front(); }
  const std::vector<NavGraph*>& Graphs() const { return graphs_; }
  const std::vector<NavCut*>& Cuts() const { return cuts_; }
  const std::vector<NavAgent*>& Agents() const { return agents_; }

  // Membership, called by the components (idempotent).
  void AddGraph(NavGraph* g);
  void RemoveGraph(NavGraph* g);
  void AddCut(NavCut* c);
  void RemoveCut(NavCut* c);
  void AddAgent(NavAgent* a);
  void RemoveAgent(NavAgent* a);

  // One navigation step (cuts, then agents); the engine runs it once a frame.
  void Step();

 private:
  std::vector<NavGraph*> graphs_;
  std::vector<NavCut*> cuts_;
  std::vector<NavAgent*> agents_;
  int systemId_ = 0;
};

}  // namespace islet
