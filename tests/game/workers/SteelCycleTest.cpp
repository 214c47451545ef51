#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/model/production/Forge.h"
#include "game/model/production/TaskInfo.h"
#include "support/CrewFixture.h"

namespace islet::test {
namespace {

using States = std::vector<std::string>;

// The steel cycle on the world alone (CrewFixture): copper to the forge, the hammer, steel to
// the task. At forge level 1 one steel costs three copper.
class SteelCycleTest : public CrewFixture {
 protected:
  // An anvil needs one steel.
  std::string ExtraTaskRows() const override {
    return "150\tCreateTask\tAnvil\tFalse\t0\t0\t0\t0\t1\t[None]\tone steel\n";
  }
  void SetUp() override {
    CrewFixture::SetUp();
    StoreTaskDone(111, 1);  // Forging factory
    scene.forge = true;
  }
  static Forge& TheForge() { return World().GetForge(); }
};

TEST_F(SteelCycleTest, CopperGoesIntoTheForgeAndTheSteelToTheTask) {
  LoadCrew();
  for (int i = 0; i < 4; ++i) AddNode(CollectType::OneCopper, {3.0f + float(i), 0, 0});
  BusRecorder bus({SendType::PutCopperToForging, SendType::ForgingStart, SendType::ForgingOver});
  TaskInfo& anvil = Claim("Anvil");
  Advance(0.5);
  EXPECT_TRUE(Worker(0).IsToForging());
  EXPECT_EQ(EnumName(Worker(0).CollectState()), "OneCopper");
  TakeStates(0);

  double t = 0, hammerFrom = -1, hammerTo = -1;
  int shareAtHammer = -1;
  ASSERT_TRUE(RunArrivingUntil(120, [&] {
    t += 1.0 / 30.0;
    bool hammering = Worker(0).State() == CharacterState::ToForging;
    if (hammering && hammerFrom < 0) {
      hammerFrom = t;
      shareAtHammer = TheForge().ShareOf(&Worker(0));
    }
    if (!hammering && hammerFrom >= 0 && hammerTo < 0) hammerTo = t;
    return anvil.State() == TaskState::Making;
  }));
  // Each ore holds one unit: its copper is thrown in before the next is collected. The steel
  // handed over starts the making, which the worker hears.
  EXPECT_EQ(TakeStates(0), (States{"Collecting", "ToPut", "ToCollect", "Collecting", "ToPut", "ToCollect", "Collecting",
                                   "ToPut", "ToForging", "ToPut", "Building"}));
  EXPECT_EQ(shareAtHammer, 3) << "exactly the copper of one steel";
  EXPECT_NEAR(hammerTo - hammerFrom, 10, 0.1) << "heat level 1";
  EXPECT_EQ(bus.lines, (States{"PutCopperToForging", "PutCopperToForging", "PutCopperToForging", "ForgingStart",
                               "ForgingOver"}));
  EXPECT_EQ(TheForge().ShareOf(&Worker(0)), 0);
  EXPECT_TRUE(TheForge().IsHammerFree());
  EXPECT_FALSE(Worker(0).IsToForging());
  EXPECT_EQ(World().GetCarrySteelCount(), 0) << "the steel was handed over";
}

TEST_F(SteelCycleTest, EachHeatLevelShortensTheHammerByASecondDownToOne) {
  struct Case {
    int heat;
    float seconds;
  } cases[] = {{1, 10}, {4, 7}, {10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("heat level " + std::to_string(c.heat));
    StoreTaskLevel(206, c.heat);  // Duration of heat
    LoadCrew();
    CharacterInfo& smith = Worker(0);
    smith.SetTaskRef(&Task("Anvil"));
    Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&smith, 3));
    smith.SteelCycle().SetToForging(true);
    ASSERT_EQ(EnumName(smith.State()), "ToForging");
    Advance(c.seconds - 0.1);
    EXPECT_EQ(EnumName(smith.State()), "ToForging");
    Advance(0.2);
    EXPECT_EQ(EnumName(smith.State()), "ToPut");
    EXPECT_EQ(smith.Backpack().GetMaterialCount(MaterialType::Steel), 1);
    Send::SendMsg(SendType::ClearWorld);
  }
}

TEST_F(SteelCycleTest, WithoutAShownForgeTheCycleWaitsUntilOneStands) {
  scene.forge = false;
  LoadCrew();
  AddNode(CollectType::OneCopper, {3, 0, 0});
  LogCapture log;
  Claim("Anvil");
  Advance(0.5);
  EXPECT_EQ(EnumName(Worker(0).State()), "WaitMaterial");
  EXPECT_TRUE(log.Contains("no forge"));
  scene.forge = true;
  Advance(0.3);
  EXPECT_EQ(EnumName(Worker(0).State()), "ToCollect");
  EXPECT_TRUE(Worker(0).IsToForging());
}

// Building starts while the worker hammers: it leaves the cycle, the forge gets its hammer
// back and forgets the share, and no steel is counted as under way any more.
TEST_F(SteelCycleTest, LeavingTheHammerEarlyFreesItAtTheForge) {
  LoadCrew();
  CharacterInfo& smith = Worker(0);
  smith.SetTaskRef(&Task("Anvil"));
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&smith, 3));
  smith.SteelCycle().SetToForging(true);
  Advance(2);
  ASSERT_FALSE(TheForge().IsHammerFree());
  ASSERT_EQ(World().GetCarrySteelCount(), 1);
  BusRecorder bus({SendType::ForgingOver});
  Send::SendMsg(SendType::StartMaking, MakeObjs(&Task("Anvil")));
  EXPECT_EQ(EnumName(smith.State()), "Building");
  EXPECT_EQ(bus.Count("ForgingOver"), 2) << "once for the hammer, once for the cycle";
  EXPECT_TRUE(TheForge().IsHammerFree());
  EXPECT_EQ(TheForge().ShareOf(&smith), 0);
  EXPECT_FALSE(smith.IsToForging());
  EXPECT_EQ(World().GetCarrySteelCount(), 0);
  EXPECT_EQ(smith.Backpack().GetMaterialCount(MaterialType::Steel), 0);
}

// The steel a task still misses: what it needs less the steel on its way, the worker's own
// place in the cycle left out (it is what the worker is deciding about).
TEST_F(SteelCycleTest, MissingSteelLeavesTheWorkersOwnPlaceInTheCycleOut) {
  struct Case {
    const char* name;
    bool selfInCycle, otherInCycle;
    int otherCarries;
    int missing;
  } cases[] = {
      {"nobody on it", false, false, 0, 1},
      {"only this worker in the cycle", true, false, 0, 1},
      {"another in the cycle", false, true, 0, 0},
      {"another carrying a steel", false, false, 1, 0},
      {"both in the cycle", true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadCrew(2);
    CharacterInfo& self = Worker(0);
    CharacterInfo& other = Worker(1);
    self.SetTaskRef(&Task("Anvil"));
    self.SteelCycle().SetInSteelCycle(c.selfInCycle);
    other.SteelCycle().SetInSteelCycle(c.otherInCycle);
    other.Backpack().MaterialChange(MaterialType::Steel, c.otherCarries);
    EXPECT_EQ(self.SteelCycle().MissingSteel(), c.missing);
    Send::SendMsg(SendType::ClearWorld);
  }
}

}  // namespace
}  // namespace islet::test
