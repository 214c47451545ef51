/*
 * Plays the booted game through its windows until the second area is unlocked, then until an
 * upgrade is bought. RunUntil advances the game and calls a lambda that lets Play make one
 * decision every half second of game time. Play looks at the HUD, presses what can be pressed and
 * counts the presses that succeed; the test's end conditions and checks read those counters. The
 * world must exist before the first Play, since World() dereferences it unchecked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/physics/TapRouter.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPath.h"
#include "game/framework/GameStateMgr.h"
#include "game/production/TaskMgr.h"
#include "game/ui/FacilityWindow.h"
#include "game/ui/LevelUpWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/ReclamationWindow.h"
#include "game/ui/WindowMgr.h"
#include "game/world/AreaInfo.h"
#include "game/world/LevelMgr.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldMgr.h"
#include "game/world/WorldView.h"
#include "support/GameHarness.h"

namespace islet::test {
namespace {

// A player who only touches the screen: buttons by their paths, workers by tapping them.
class HudPlaythrough : public GameHarness {
 protected:
  static bool Open(const char* window) { return WindowMgr::Instance().IsOpen(window); }
  static Node* Win(BaseWindow* w) { return w ? w->GetNode() : nullptr; }
  // A missing root, path or button component counts as not clickable, so callers can pass the node
  // of a window that is not open.
  static bool CanClick(Node* root, const std::string& path) {
    Node* n = root ? FindIndexedPath(root, path) : nullptr;
    auto* b = n ? n->GetComponent<UiButton>() : nullptr;
    return b && b->CanClick();
  }
  // Clicks the first item of an open list whose button can be pressed.
  static bool ClickFirstOffered(Node* list, const std::string& itemName, const std::string& button, int count) {
    for (int i = 0; i < count; ++i) {
      // Items share one name, so the # suffix picks among them by index: the third upgrade is
      // LevelUpUI(Clone)#2.
      std::string path = "Root/Scroll View/Viewport/Content/" + itemName + "#" + std::to_string(i) + "/" + button;
      if (CanClick(list, path)) return ClickButton(list, path);
    }
    // Reached when none of the first count items can be pressed; an item beyond count is not
    // tried.
    return false;
  }
  static WorldInfo& World() { return *WorldMgr::Instance().CurWorldInfo(); }

  // One decision of the player, taken while the HUD is up.
  void Play() {
    Node* hud = Win(MainWindow::Instance());
    if (!Open("MainWindow")) return;
    // Rescue comes before everything else and ends the move. All worker nodes are tapped without
    // finding out which one waits, so the counter counts rounds of tapping, not workers.
    if (World().HasWaitRescued()) {
      for (Node* worker : WorldMgr::Instance().CurWorldView()->CharacterGOList()) TapRouter::TapNode(worker);
      ++rescues;
      return;
    }
    if (CanClick(hud, "Root/BtnReclamation")) {
      ClickButton(hud, "Root/BtnReclamation");
      // Only a successful unlock press counts as a fill, but the move ends either way.
      if (ClickButton(Win(ReclamationWindow::Instance()), "Root/BG/BtnUnlock")) ++fills;
      return;
    }
    if (CanClick(hud, "Root/Button/BtnCar/Btn")) {
      ClickButton(hud, "Root/Button/BtnCar/Btn");
      Node* list = Win(LevelUpWindow::Instance());
      if (ClickFirstOffered(list, "LevelUpUI(Clone)", "build button", 7)) ++upgrades;
      // The list is closed whether or not something was bought, and the move goes on, so an
      // upgrade and a claim can happen in the same move.
      ClickButton(list, "Root/Facility/Top/btnClose");
    }
    // An empty schedule is required, so tasks are claimed one at a time.
    if (claiming && World().GetTaskMgr().ScheduleList().empty() && CanClick(hud, "Root/Button/BtnFac/Btn")) {
      ClickButton(hud, "Root/Button/BtnFac/Btn");
      Node* list = Win(FacilityWindow::Instance());
      if (ClickFirstOffered(list, "CreateUI(Clone)", "Root/build button", 12))
        ++claims;
      else
        ClickButton(list, "Root/Facility/Top/btnClose");
    }
  }

  // Without a task the workers fill the warehouses, the tent's Food among them.
  bool claiming = true;
  // The counters run on through both phases of the test and are not reset between them.
  int claims = 0, upgrades = 0, rescues = 0, fills = 0;
};

TEST_F(HudPlaythrough, ClaimsRescuesAndFillsToTheSecondAreaThenBuysAnUpgrade) {
  Boot();
  RunUntil(5, [] { return GameStateMgr::Instance().CurState() == GameState::Main; }, "the Main state");
  // Until the boot loads the level itself.
  if (!WorldMgr::Instance().CurWorldInfo()) {
    LevelMgr::Instance().Init();
    // The main window is opened anew after Init, so that it starts with the world already present.
    WindowMgr::Instance().CloseWindow<MainWindow>();
    WindowMgr::Instance().OpenWindow<MainWindow>();
  }
  ASSERT_NE(WorldMgr::Instance().CurWorldView(), nullptr);
  double nextMove = 0;
  RunUntil(
      1800,
      [&] {
        if (GameSeconds() >= nextMove) {
          Play();
          // Moves are spaced in game time: after one at 10.0 s the next comes at the first frame
          // from 10.5 s on, and the frames between only test the end condition.
          nextMove = GameSeconds() + 0.5;
        }
        return World().GetUnlockAreaCount() >= 2;
      },
      "the second area through the HUD alone");
  EXPECT_GE(claims, 6) << "tent, workbench, axe, timber warehouse, pickaxe, shovel";
  EXPECT_GE(rescues, 1);
  EXPECT_EQ(fills, 1);
  // Then the player lets the workers stock Food and buys an upgrade with it.
  claiming = false;
  RunUntil(
      1800,
      [&] {
        // nextMove carries over from the first phase, so the half-second spacing holds across the
        // change.
        if (GameSeconds() >= nextMove) {
          Play();
          nextMove = GameSeconds() + 0.5;
        }
        return upgrades > 0;
      },
      "an upgrade bought through the HUD");
  EXPECT_EQ(Log().Count(LogLevel::Error), 0) << DumpState();
}

}  // namespace
}  // namespace islet::test
