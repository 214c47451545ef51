#pragma once
#include "engine/core/Object.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"

namespace islet {

class NavCut;
class Node;

// The navigation cut on the world's "NavMeshRefresh" child: toggling it makes the navigation
// graph update locally. It flips on every RefreshNavMesh and, when RefreshNavMeshCheck is
// pulled, every 0.5 s. Part of the WorldView.
class NavCutToggle {
 public:
  static constexpr float kRefreshNavmeshTime = 0.5f;

  // `refresh` is the "NavMeshRefresh" child (null when missing); a child without a cut is
  // logged.
  explicit NavCutToggle(Node* refresh);

  // Toggles the cut every 0.5 s; the game never calls it.
  void RefreshNavMeshCheck();
  NavCut* NavmeshCut() const;

  void InitMsg();
  void ClearMsg();

 private:
  static const Send::Listener<NavCutToggle> kListeners[];

  void OnRefreshNavMesh(const Objs& objs);
  void ToggleCut();

  Weak<NavCut> navmeshCut;
  float refreshNavmeshTimer = 0;
  float refreshNavmeshTime = kRefreshNavmeshTime;
};

}  // namespace islet
