/*
 * Checks which HUD buttons show, which can be pressed and where they lead. The tests change the
 * world through tasks, areas, workers and messages, then read the button nodes under the open main
 * window. Some changes are made before the window opens, to test what it works out on opening, and
 * others while it is open, to test that it follows messages. State must be changed before the
 * message that announces it, since a recheck reads the state of that moment.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/ReclamationWindow.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/AreaInfo.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

class MainWindowTest : public HudFixture {
 protected:
  static Node* Hud() { return Win<MainWindow>(); }
  // Reads the button's own active flag, not that of its parents, so the window has to be open for
  // the answer to mean that the button is visible.
  static bool ReclamationShown() { return Hud()->Find("Root/BtnReclamation")->ActiveSelf(); }
};

TEST_F(MainWindowTest, ReclamationButtonNeedsAllFiveConditions) {
  struct Case {
    const char* what;
    std::function<void(MainWindowTest&)> change;
    bool shown;
  };
  // The first case changes nothing and must show the button. Each later case starts from the same
  // state and spoils it in one way, so a hidden button points to that condition.
  const Case cases[] = {
      {"shovel reaches the next area", [](MainWindowTest&) {}, true},
      {"shovel too weak", [](MainWindowTest&) { SetLevel(Task("Shovel"), 0); }, false},
      {"a task is current", [](MainWindowTest&) { Tasks().ClaimTask(&Task("tent")); }, false},
      {"a fill is under way", [](MainWindowTest&) { Send::SendMsg(SendType::ToIslandFilling); }, false},
      {"a worker waits to be rescued", [](MainWindowTest&) { Send::SendMsg(SendType::ShowNewCharacter); }, false},
      {"every land is unlocked",
       [](MainWindowTest&) {
         for (const auto& area : WorldMgr::Instance().CurWorldInfo()->AreaInfoList()) area->Unlock();
         SetLevel(Task("Shovel"), 3);
       },
       false},
  };
  for (const Case& c : cases) {
    // The store is erased before the restart, otherwise the new world could load progress saved by
    // the previous case, such as a claimed tent.
    LocalSave::DeleteAll();
    Restart();
    SetLevel(Task("Shovel"), 1);
    // The change comes before the window opens, so even the cases that send a message test what
    // the window finds on opening.
    c.change(*this);
    Open<MainWindow>();
    EXPECT_EQ(ReclamationShown(), c.shown) << c.what;
    WindowMgr::Instance().CloseWindow<MainWindow>();
  }
}

TEST_F(MainWindowTest, ReclamationButtonRechecksOnRescueAndOpensTheWindowForTheNextArea) {
  SetLevel(Task("Shovel"), 1);
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  world->ShowNewCharacter();
  Open<MainWindow>();
  EXPECT_FALSE(ReclamationShown());
  for (CharacterInfo* c : world->CharacterInfoList())
    if (c->ActiveState() == CharacterActiveState::WaitRescued) c->SwitchActiveState(CharacterActiveState::InAction);
  // Sent after the workers have switched state, so that a recheck finds nobody waiting. The cast
  // gives the boxed argument the type Node* instead of nullptr_t.
  Send::SendMsg(SendType::CharacterToActive, MakeObjs(static_cast<Node*>(nullptr)));
  EXPECT_TRUE(ReclamationShown());
  ASSERT_TRUE(Click<MainWindow>("Root/BtnReclamation"));
  EXPECT_TRUE(IsOpen<ReclamationWindow>());
  EXPECT_FALSE(IsOpen<MainWindow>());
  // "LV:00" is part of the node's path, while the text it shows carries the level: "ShovelLV:1".
  EXPECT_EQ(TextAt(Win<ReclamationWindow>(), "Root/BG/BtnUnlock/Image/LV:00"), "ShovelLV:1");
}

TEST_F(MainWindowTest, BuildButtonBadgeAndPressabilityFollowClaimsAndFills) {
  Open<MainWindow>();
  auto* anim = Hud()->Find("Root/Button/BtnFac/Btn")->GetComponent<Animator>();
  EXPECT_TRUE(ShownAt(Hud(), "Root/Button/BtnFac/Btn/New"));  // the tent can be claimed
  EXPECT_EQ(anim->Speed(), 1);

  Send::SendMsg(SendType::ToIslandFilling);
  EXPECT_FALSE(ShownAt(Hud(), "Root/Button/BtnFac/Btn/New"));
  // Speed 0 holds the button's animation still for as long as the fill lasts.
  EXPECT_EQ(anim->Speed(), 0);
  EXPECT_FALSE(Click<MainWindow>("Root/Button/BtnFac/Btn"));
  // Claimed directly on the task manager, because the button that leads to the build list refuses
  // clicks during the fill.
  Tasks().ClaimTask(&Task("tent"));
  Complete(Task("tent"));  // a completion during the fill keeps the button off
  EXPECT_FALSE(InteractableAt(Hud(), "Root/Button/BtnFac/Btn"));

  Send::SendMsg(SendType::FillIslandOver);
  EXPECT_TRUE(InteractableAt(Hud(), "Root/Button/BtnFac/Btn"));
  // The tent is finished by now, so the badge has to stand for another task that became claimable.
  EXPECT_TRUE(ShownAt(Hud(), "Root/Button/BtnFac/Btn/New"));
  EXPECT_FALSE(ShownAt(Hud(), "Root/Button/BtnCar/Btn/New"));
}

TEST_F(MainWindowTest, BuildButtonSwapsTheHudForTheBuildListAndBack) {
  Open<MainWindow>();
  ASSERT_TRUE(Click<MainWindow>("Root/Button/BtnFac/Btn"));
  EXPECT_TRUE(IsOpen<FacilityWindow>());
  EXPECT_FALSE(IsOpen<MainWindow>());
  // Asks the window object itself as well, so its own open state must agree with the check above.
  EXPECT_FALSE(MainWindow::Instance()->IsOpen());
  ASSERT_TRUE(Click<FacilityWindow>("Root/Facility/Top/btnClose"));
  EXPECT_TRUE(IsOpen<MainWindow>());
  EXPECT_TRUE(MainWindow::Instance()->IsOpen());
}

TEST_F(MainWindowTest, UpgradeButtonPopsInOnceWhenTheFoodWarehouseExists) {
  Open<MainWindow>();
  Node* car = Hud()->Find("Root/Button/BtnCar");
  EXPECT_FALSE(car->ActiveSelf());
  Warehouses().WarehouseUnlock(MaterialType::Food);
  Send::SendMsg(SendType::ShowLevelUpButton);
  EXPECT_TRUE(car->ActiveSelf());
  // The node is active at once but starts at scale 0, and 0.3 seconds later it has grown to 1.
  EXPECT_FLOAT_EQ(car->LocalScale().x, 0);
  Advance(0.3);
  EXPECT_FLOAT_EQ(car->LocalScale().x, 1);
  Send::SendMsg(SendType::ShowLevelUpButton);  // already shown: no second pop-in
  // A second pop-in would put the scale back to 0 straight away, as the first one did. Reading 1
  // without advancing the clock therefore shows that none began.
  EXPECT_FLOAT_EQ(car->LocalScale().x, 1);
  EXPECT_TRUE(InteractableAt(Hud(), "Root/Button/BtnCar/Btn"));
}

}  // namespace
}  // namespace islet::test
