/*
 * Checks the marker of an area that can be reclaimed, from the tap on it, through the confirmation
 * window, to the timed dig that unlocks the area. Markers are built by hand as nodes with the
 * DigBrandProxy component, and the fill is driven by bus messages or by the window's button.
 * Whether a fill is under way is shared state, read through Tasks(), and it decides what a tap and
 * the HUD allow.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Shadow.h"
#include "game/view/areaview/DigBrandProxy.h"
#include "game/model/world/FillDig.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/framework/ToolMgr.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/ReclamationWindow.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

class DigBrandProxyTest : public HudFixture {
 protected:
  static Node* Confirm() { return Win<ReclamationWindow>(); }
};

TEST_F(DigBrandProxyTest, DigsForItsTimeThenUnlocksItsAreaAndRemovesItself) {
  BusRecorder bus({SendType::FillIslandOver, SendType::UnlockNewIsLand});
  // The number at the end of the node's name becomes the area index, so "reclamation_1" yields 1.
  Node* marker = Node::Create("reclamation_1");
  auto* brand = marker->AddComponent<DigBrandProxy>();
  EXPECT_EQ(brand->Index(), 1);
  EXPECT_FLOAT_EQ(WorldMgr::Instance().CurWorldInfo()->GetFillDig().DigTime, 10);
  // A weak reference, because the component destroys itself when the dig ends and a plain pointer
  // would then dangle.
  Weak<DigBrandProxy> alive(brand);
  Send::SendMsg(SendType::ToIslandFilling);
  Send::SendMsg(SendType::StartFillIsland);
  // The dig takes 10 s: nothing may be sent at 9.9 s, and the next 0.2 s cross the limit.
  // FillIslandOver has to come before UnlockNewIsLand.
  Advance(9.9);
  EXPECT_TRUE(bus.lines.empty());
  Advance(0.2);
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"FillIslandOver", "UnlockNewIsLand"}));
  EXPECT_FALSE(alive);  // it completed and removed itself at the end of that frame
  EXPECT_FALSE(Tasks().IsInFillIsland());
  EXPECT_EQ(Engine::Instance().SceneRoot()->Find("reclamation_1"), nullptr);
}

TEST_F(DigBrandProxyTest, ATapOpensTheConfirmationOnlyWhenTheHudWouldOfferAFill) {
  Node* marker = Node::Create("reclamation_1");
  auto* brand = marker->AddComponent<DigBrandProxy>();
  brand->OnTap();  // the HUD is not open
  EXPECT_FALSE(IsOpen<ReclamationWindow>());
  Open<MainWindow>();
  Send::SendMsg(SendType::ToIslandFilling);
  brand->OnTap();  // a fill is under way
  EXPECT_FALSE(IsOpen<ReclamationWindow>());
  // Ends the fill, so the next tap gets through even though the shovel is still at level 0.
  Send::SendMsg(SendType::FillIslandOver);
  brand->OnTap();  // the shovel is too weak: the window shows why
  ASSERT_TRUE(IsOpen<ReclamationWindow>());
  EXPECT_FALSE(IsOpen<MainWindow>());
}

TEST_F(DigBrandProxyTest, ConfirmationShowsTheShovelLevelAndStartsTheFill) {
  struct Case {
    int shovel;
    bool enabled;
    const char *color, *shadow;
  };
  // The label reads LV:1 in both passes, so it shows the level required, not the shovel's own.
  // Only the button's state and colours follow the shovel.
  for (const Case& c : {Case{0, false, "#A8A8A8", "#6C6C6C"}, Case{1, true, "#FFCC00", "#E97D0E"}}) {
    SetLevel(Task("Shovel"), c.shovel);
    ReclamationWindow::Instance()->OpenReclamationWindow(1);
    EXPECT_EQ(TextAt(Confirm(), "Root/BG/BtnUnlock/Image/LV:00"), "ShovelLV:1") << c.shovel;
    EXPECT_EQ(InteractableAt(Confirm(), "Root/BG/BtnUnlock"), c.enabled) << c.shovel;
    EXPECT_EQ(ColorAt(Confirm(), "Root/BG/BtnUnlock"), ToolMgr::HexToColor(c.color)) << c.shovel;
    EXPECT_EQ(At(Confirm(), "Root/BG/BtnUnlock")->GetComponent<Shadow>()->EffectColor(), ToolMgr::HexToColor(c.shadow));
    if (!c.enabled) {
      EXPECT_FALSE(ClickButton(Confirm(), "Root/BG/BtnUnlock"));
      // The disabled pass closes the window again so that the second pass opens it afresh with the
      // new shovel level.
      ASSERT_TRUE(ClickButton(Confirm(), "Root/BG/btnClose"));
      EXPECT_TRUE(IsOpen<MainWindow>());
    }
  }
  // The window is still open from the enabled pass, which skips the close above.
  ASSERT_TRUE(ClickButton(Confirm(), "Root/BG/BtnUnlock"));
  EXPECT_TRUE(Tasks().IsInFillIsland());
  EXPECT_FALSE(IsOpen<ReclamationWindow>());
  EXPECT_TRUE(IsOpen<MainWindow>());
  // While the fill runs, the HUD is back, but this button is locked and the reclamation button is
  // hidden, so no second fill can be started from there.
  EXPECT_FALSE(InteractableAt(Win<MainWindow>(), "Root/Button/BtnFac/Btn"));
  EXPECT_FALSE(At(Win<MainWindow>(), "Root/BtnReclamation")->ActiveSelf());
}

}  // namespace
}  // namespace islet::test
