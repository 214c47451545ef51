/*
 * Checks that world objects tied to a land's index hide once that land is there, after a load,
 * after a rise and after a restart. The hiding happens at the level's settling step, so a test has
 * to advance past that delay before it reads the result.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/view/areaview/LinkCheck.h"
#include "game/view/world/WorldViewHost.h"
#include "support/SceneFixture.h"

namespace islet::test {
namespace {

class LinkCheckTest : public SceneFixture {
 protected:
  // Loads the level as the game does and waits for its settling step.
  void LoadLevel() {
    LevelMgr::Instance().LoadLevel();
    Node* world = WorldViewHost::CurWorldNode();
    // Index 0 is a land that is always unlocked here; -1 matches no land, so its object must stay.
    for (int k : {0, -1}) {
      Node* n = Node::Create("Blocker" + std::to_string(k), world);
      n->AddComponent<LinkCheck>()->LandIndexToHide = k;
    }
    Advance(LevelMgr::kSettleDelay + 0.1);
  }
  static bool Shown(const std::string& name) {
    Node* world = WorldViewHost::CurWorldNode();
    // A missing world throws, while a missing node only fails the check and counts as hidden.
    if (!world) throw std::runtime_error("no world is loaded");
    Node* n = world->Find(name);
    EXPECT_NE(n, nullptr) << name;
    return n && n->ActiveSelf();
  }
  static bool CoverShown(int k) { return Shown("SeaCovers/SeaCover_" + std::to_string(k)); }
};

TEST_F(LinkCheckTest, ObjectsGiveWayAsTheirLandsArriveAndStayGoneAfterARestart) {
  StoreUnlocked(2);
  LoadLevel();
  EXPECT_FALSE(Shown("Blocker0"));
  EXPECT_TRUE(Shown("Blocker-1"));
  // Two unlocked lands have indices 0 and 1, so covers 2 and 3 remain.
  EXPECT_FALSE(CoverShown(1));
  EXPECT_TRUE(CoverShown(2));
  EXPECT_TRUE(CoverShown(3));

  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(2));
  EXPECT_TRUE(CoverShown(2));  // still under water until the land is up
  Advance(AreaInfo::kRiseTime + 0.1);
  EXPECT_FALSE(CoverShown(2));
  EXPECT_TRUE(CoverShown(3));
  EXPECT_TRUE(Shown("Blocker-1"));

  Restart();
  LevelMgr::Instance().LoadLevel();
  EXPECT_TRUE(CoverShown(2));  // a fresh world node until the settling step
  Advance(LevelMgr::kSettleDelay + 0.1);
  EXPECT_FALSE(CoverShown(1));
  EXPECT_FALSE(CoverShown(2));
  EXPECT_TRUE(CoverShown(3));
}

}  // namespace
}  // namespace islet::test
