/*
 * Checks how a forge building counts the copper put in by different workers, when it lets a worker
 * forge, and when its hammer shows. The tests drive the view through broadcast messages and read
 * the outcome back from the component, so the forge has to exist on an active node before a
 * message is sent. The copper needed for one steel follows a task level in the local store, which
 * the tests that depend on it write before the world loads.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "game/bus/Send.h"
#include "game/production/ForgingView.h"
#include "game/workers/CharacterInfo.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

class ForgingViewTest : public WorldFixture {
 protected:
  // The forge building as its template lays it out, shown in a loaded world.
  ForgingView& ShowForge() {
    Load();
    Node* building = Node::Create("Forging factory");
    Node::Create("ThrowPoint", building);
    Node::Create("cauldron_LOD_group", building);
    Node::Create("hammer_metal", building)->SetPosition({2, 1.5f, 3});
    // The component goes on last, when the child nodes are already in place under the building.
    return *building->AddComponent<ForgingView>();
  }
  static void SetForgeLevel(int level) { LocalSave::SetInt(TaskKey(111, SaveKeys::TaskLevel), level); }
  CharacterInfo a{0}, b{1};
};

TEST_F(ForgingViewTest, CopperPerSteelFollowsTheForgeLevel) {
  struct Case {
    int level, put;
    int need, needCount;
    bool can;
  } cases[] = {
      {1, 0, 3, 3, false}, {1, 2, 3, 1, false}, {1, 3, 3, 0, true}, {1, 5, 3, -2, true},
      {2, 2, 2, 0, true},  {3, 0, 1, 1, false},
      {4, 0, 1, 1, false},  // past the maximum (3): read as it
  };
  // NeedCount is the need minus the worker's share and is not held at zero: at level 1, 2 put in
  // gives 3 - 2 = 1, and 5 gives 3 - 5 = -2.
  for (const Case& c : cases) {
    SetForgeLevel(c.level);
    ForgingView& forge = ShowForge();
    Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&a, c.put));
    EXPECT_EQ(forge.GetNeedCopperCount(), c.need) << "level " << c.level;
    EXPECT_EQ(forge.CanForging(&a), c.can) << "level " << c.level << ", put " << c.put;
    EXPECT_EQ(forge.NeedCount(&a), c.needCount) << "level " << c.level << ", put " << c.put;
    // A hidden forge stops listening, so the next case's copper reaches just the forge built for
    // that case.
    forge.GetNode()->SetActive(false);
    Send::SendMsg(SendType::ClearWorld);
  }
}

TEST_F(ForgingViewTest, SharesArePerWorkerAndTheExcessIsLost) {
  SetForgeLevel(1);
  ForgingView& forge = ShowForge();
  EXPECT_FALSE(forge.CanForging(&a)) << "no share yet";
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&a, 5));
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&b, 1));
  EXPECT_TRUE(forge.CanForging(&a));
  EXPECT_FALSE(forge.CanForging(&b));
  Send::SendMsg(SendType::ForgingStart, MakeObjs(&a));
  Send::SendMsg(SendType::ForgingOver, MakeObjs(&a));
  // Forging takes the whole share, not the 3 needed: the 2 copper over are gone too, while b's
  // share stays.
  EXPECT_EQ(forge.ShareOf(&a), 0);
  EXPECT_EQ(forge.ShareOf(&b), 1);
}

TEST_F(ForgingViewTest, TheHammerIsHiddenWhileAnybodyForges) {
  ForgingView& forge = ShowForge();
  Node* hammer = forge.GetNode()->Find("hammer_metal");
  Send::SendMsg(SendType::ForgingStart, MakeObjs(&a));
  Send::SendMsg(SendType::ForgingStart, MakeObjs(&b));
  EXPECT_FALSE(hammer->ActiveSelf());
  Send::SendMsg(SendType::ForgingOver, MakeObjs(&a));
  EXPECT_FALSE(hammer->ActiveSelf());
  Send::SendMsg(SendType::ForgingOver, MakeObjs(&b));
  EXPECT_TRUE(hammer->ActiveSelf());
  // The height comes from the argument, and x and z from the hammer node.
  EXPECT_EQ(forge.GetHammerPos({9, 0.25f, 9}), (Vector3{2, 0.25f, 3}));
}

TEST_F(ForgingViewTest, AHiddenForgeDoesNotListen) {
  ForgingView& forge = ShowForge();
  forge.GetNode()->SetActive(false);
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&a, 3));
  EXPECT_EQ(forge.ShareOf(&a), 0);
}

}  // namespace
}  // namespace islet::test
