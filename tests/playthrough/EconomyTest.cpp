#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/TapRouter.h"
#include "game/model/bus/Send.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/refdata/RefWorld.h"
#include "game/view/ui/LevelUpItemView.h"
#include "game/view/workers/CharacterView.h"
#include "support/WorkerHarness.h"

namespace islet::test {
namespace {

using S = CharacterState;

// The shipped game played unattended to the boat's fifth stage: no ads, every task claimed as
// soon as it can be (one at a time), upgrades bought when the tent can pay, rescues tapped,
// land filled when nothing else can be built. Nobody may sit in one state for two minutes
// but an idle worker, and the reservations hold at every frame.
class Economy : public WorkerHarness {
 protected:
  static constexpr double kLimit = 90 * 60;
  static constexpr float kLongestStay = 120;

  // One move of the unattended player.
  static void Play() {
    WorldInfo& world = World();
    TaskMgr& tasks = world.GetTaskMgr();
    for (CharacterInfo* c : world.CharacterInfoList())
      if (c->ActiveState() == CharacterActiveState::WaitRescued && CharacterView::Of(*c))
        TapRouter::TapNode(CharacterView::Of(*c)->ItemGO());
    bool claimable = false;
    for (auto& t : tasks.TaskInfoList()) {
      if (!TaskMgr::IsClaimable(*t)) continue;
      claimable = true;
      if (tasks.ScheduleList().empty()) tasks.ClaimTask(t.get());
      break;
    }
    BuyAffordableUpgrades(tasks);
    int unlocked = world.GetUnlockAreaCount();
    bool canFill = !claimable && !tasks.IsInFillIsland() && !tasks.CurTask() && !world.HasWaitRescued() &&
                   unlocked < world.GetRefWorld()->LandCount && TaskMgr::LevelOf(tasks.GetShovelInfo()) >= unlocked;
    if (canFill) Send::SendMsg(SendType::ToIslandFilling);
  }

  // Presses each upgrade's buy button, which buys the next level when the tent's Food pays for
  // it. The button's view needs no list around it: one over a bare node does.
  static void BuyAffordableUpgrades(TaskMgr& tasks) {
    Node* item = Node::Create("LevelUpUI");
    LevelUpItemView button(item);
    for (auto& t : tasks.TaskInfoList()) {
      if (t->TaskType() != TaskType::LevelUpTask) continue;
      button.SetData(t.get());
      button.OnBuildClick();
    }
    Engine::Destroy(item);
  }

  // Plays until the boat's fifth stage or a stall, restarting the game after each of the given
  // spans of game time; returns the stall, empty when none.
  std::string PlayToTheBoat(double limit, std::vector<double> restarts, bool& done) {
    double nextMove = 0;
    std::string stall;
    done = RunWatched(limit, [&] {
      if (!restarts.empty() && GameSeconds() >= restarts.front()) {
        restarts.erase(restarts.begin());
        double at = GameSeconds();
        Shutdown();
        BootToMain();
        offset += at;
        nextMove = 0;
      }
      if (GameSeconds() >= nextMove) {
        nextMove = GameSeconds() + 1;
        Play();
      }
      for (CharacterInfo* c : World().CharacterInfoList())
        if (stall.empty() && c->ActiveState() == CharacterActiveState::InAction && c->State() != S::Idle &&
            c->StateTime() > kLongestStay)
          stall = "worker " + std::to_string(c->Index()) + " in " + EnumName(c->State()) + " for " +
                  std::to_string(c->StateTime()) + " s at " + std::to_string(GameSeconds()) + " s";
      return Task("Boat").Level() >= 5 || !stall.empty();
    }, "the boat at its fifth stage");
    return stall;
  }
  // Game time over the restarts (each boot starts its clock again).
  double offset = 0;
};

TEST_F(Economy, TheBoatReachesItsFifthStageUnattended) {
  BootToMain();
  bool done = false;
  std::string stall = PlayToTheBoat(kLimit, {}, done);
  std::cout << "the boat's fifth stage took " << GameSeconds() << " game seconds\n";
  EXPECT_TRUE(done);
  EXPECT_EQ(stall, "") << DumpState();
  EXPECT_GE(Task("Boat").Level(), 5);
}

// The same game restarted at seeded moments: what is stored carries it on to the end.
TEST_F(Economy, TheBoatIsFinishedAcrossRestarts) {
  Random::Seed(7);
  std::vector<double> restarts;
  while (restarts.size() < 4) restarts.push_back(Random::Range(200.0f, 900.0f));
  BootToMain();
  bool done = false;
  std::string stall = PlayToTheBoat(kLimit * 1.5, restarts, done);
  std::cout << "with " << restarts.size() << " restarts the boat's fifth stage took " << offset + GameSeconds()
            << " game seconds\n";
  EXPECT_TRUE(done);
  EXPECT_EQ(stall, "") << DumpState();
  EXPECT_GE(Task("Boat").Level(), 5);
}

}  // namespace
}  // namespace islet::test
