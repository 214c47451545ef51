/*
 * Checks how the forge counts each worker's copper and when its hammer is free. Workers act
 * through messages: putting copper adds to the worker's share, starting occupies the hammer, and
 * finishing clears the share and gives the hammer up.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/model/bus/Send.h"
#include "game/model/production/Forge.h"
#include "game/view/production/ForgingView.h"
#include "game/model/workers/CharacterInfo.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

// The forge's rules on the loaded world's forge, fed by the workers' messages; the building's
// view is needed only to see its hammer.
class ForgeTest : public WorldFixture {
 protected:
  // The world with the forge built up to `level` (0: not built).
  Forge& LoadForge(int level) {
    // Stored before the load, so the world comes up with the forge at this level; level 0 stores
    // nothing.
    if (level > 0) StoreTaskDone(111, level);
    return Load().GetForge();
  }
  CharacterInfo a{0}, b{1};
};

TEST_F(ForgeTest, CopperPerSteelFollowsTheForgeLevel) {
  // The needed count is the price less the worker's share: at level 1, 3 - 2 = 1 is still missing,
  // and 3 - 5 = -2 means two too many. Forging is possible from zero downwards.
  struct Case {
    int level, put;
    int need, needCount;
    bool can;
  } cases[] = {
      {1, 0, 3, 3, false}, {1, 2, 3, 1, false}, {1, 3, 3, 0, true}, {1, 5, 3, -2, true},
      {2, 2, 2, 0, true},  {3, 0, 1, 1, false},
      {4, 0, 1, 1, false},  // past the maximum (3): read as it
  };
  for (const Case& c : cases) {
    Forge& forge = LoadForge(c.level);
    Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&a, c.put));
    EXPECT_EQ(forge.GetNeedCopperCount(), c.need) << "level " << c.level;
    EXPECT_EQ(forge.CanForging(&a), c.can) << "level " << c.level << ", put " << c.put;
    EXPECT_EQ(forge.NeedCount(&a), c.needCount) << "level " << c.level << ", put " << c.put;
    // Each case loads a world of its own, so the current one is cleared first.
    Send::SendMsg(SendType::ClearWorld);
  }
}

TEST_F(ForgeTest, SharesArePerWorkerAndTheExcessIsLost) {
  Forge& forge = LoadForge(1);
  EXPECT_FALSE(forge.CanForging(&a)) << "no share yet";
  // Two more than the price of 3; finishing sets the share to 0 and does not carry the 2 over.
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&a, 5));
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&b, 1));
  EXPECT_TRUE(forge.CanForging(&a));
  EXPECT_FALSE(forge.CanForging(&b));
  Send::SendMsg(SendType::ForgingStart, MakeObjs(&a));
  // Worker b holds 1 of 3 copper, yet the start still counts: the hammer stays taken after a
  // finishes, until b does too.
  Send::SendMsg(SendType::ForgingStart, MakeObjs(&b));
  EXPECT_FALSE(forge.IsHammerFree());
  Send::SendMsg(SendType::ForgingOver, MakeObjs(&a));
  EXPECT_EQ(forge.ShareOf(&a), 0);
  EXPECT_EQ(forge.ShareOf(&b), 1);
  EXPECT_FALSE(forge.IsHammerFree());
  Send::SendMsg(SendType::ForgingOver, MakeObjs(&b));
  EXPECT_TRUE(forge.IsHammerFree());
}

TEST_F(ForgeTest, AForgeNotYetBuiltTakesNothingAndSaysSoWhenAskedItsCost) {
  Forge& forge = LoadForge(0);
  // With no building both messages leave no trace: no share is kept and the hammer stays free.
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&a, 3));
  Send::SendMsg(SendType::ForgingStart, MakeObjs(&a));
  EXPECT_EQ(forge.ShareOf(&a), 0);
  EXPECT_TRUE(forge.IsHammerFree());
  LogCapture log;
  EXPECT_EQ(forge.GetNeedCopperCount(), 3) << "answered for level 1";
  EXPECT_TRUE(log.Contains("before its building stands"));
}

TEST_F(ForgeTest, TheBuildingShowsItsHammerOnlyWhileNobodyForges) {
  LoadForge(1);
  Node* building = Node::Create("Forging factory");
  Node::Create("ThrowPoint", building);
  Node::Create("cauldron_LOD_group", building);
  Node* hammer = Node::Create("hammer_metal", building);
  hammer->SetPosition({2, 1.5f, 3});
  // Added after the child nodes, so they are there whenever the view looks them up.
  ForgingView& view = *building->AddComponent<ForgingView>();
  Send::SendMsg(SendType::ForgingStart, MakeObjs(&a));
  Advance(0.1);
  EXPECT_FALSE(hammer->ActiveSelf());
  Send::SendMsg(SendType::ForgingOver, MakeObjs(&a));
  Advance(0.1);
  EXPECT_TRUE(hammer->ActiveSelf());
  // Takes x and z from the hammer and the height from the argument, so the hammer's own 1.5 does
  // not appear.
  EXPECT_EQ(view.GetHammerPos({9, 0.25f, 9}), (Vector3{2, 0.25f, 3}));
}

}  // namespace
}  // namespace islet::test
