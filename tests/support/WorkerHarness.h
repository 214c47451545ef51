#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/model/world/WorldInfo.h"
#include "game/view/world/WorldView.h"
#include "game/model/world/WorldMgr.h"
#include "game/view/world/WorldViewHost.h"
#include "support/GameHarness.h"
#include "support/ReservationCheck.h"
#include "support/WorkPlaceCheck.h"

namespace islet::test {

// The whole game on the shipped island, with reads of the workers and their reservations:
// RunWatched runs like RunUntil and checks the reservations, and that work happens at its
// place, at every frame.
class WorkerHarness : public GameHarness {
 protected:
  // Boots to Main on the loaded world and lets its scene settle for a second.
  void BootToMain() {
    GameHarness::BootToMain();
    Advance(1);
  }
  static WorldInfo& World() { return *WorldMgr::Instance().CurWorldInfo(); }
  static TaskMgr& Tasks() { return World().GetTaskMgr(); }
  static CharacterInfo& Worker(int i) { return *World().CharacterInfoList()[static_cast<size_t>(i)]; }
  static TaskInfo& Task(const char* name) { return *Tasks().GetTaskInfo(name); }
  static std::vector<MaterialProxy*> Nodes() {
    Node* world = WorldViewHost::CurWorldNode();
    return world ? world->GetComponentsInChildren<MaterialProxy>(true) : std::vector<MaterialProxy*>{};
  }
  bool RunWatched(double limitSeconds, const std::function<bool()>& condition, const std::string& what) {
    bool consistent = true;
    WorkPlaceCheck workPlaces;
    bool held = RunUntil(limitSeconds, [&] {
      if (consistent) {
        ::testing::AssertionResult r = ReservationsConsistent(World(), Nodes());
        if (r) r = workPlaces.Check(World());
        if (!r) {
          ADD_FAILURE() << "at " << GameSeconds() << " s: " << r.message();
          consistent = false;
        }
      }
      return condition();
    }, what);
    return held && consistent;
  }
  std::string DumpState() const override {
    std::string out = GameHarness::DumpState();
    if (WorldInfo* world = WorldMgr::Instance().CurWorldInfo())
      for (CharacterInfo* c : world->CharacterInfoList())
        out += "  worker " + std::to_string(c->Index()) + ": " + EnumName(c->ActiveState()) + " " +
               EnumName(c->State()) + " " + EnumName(c->CollectState()) + " load " +
               std::to_string(c->Backpack().CurHeavy()) + "\n";
    return out;
  }
};

}  // namespace islet::test
