/*
 * Checks the window manager with small probe windows whose lifecycle hooks write to one shared
 * log. HookLog shows the order across windows, and HooksOf narrows it to one window. From these
 * the tests read the rules for opening, closing, groups, animations and backdrops. Advance runs
 * the frames that an animation needs, so an assertion placed before it sees the state in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiButton.h"
#include "game/view/ui/UIRootTwoD.h"
#include "ProbeWindows.h"

namespace islet::test {

ISLET_REGISTER_COMPONENT(Plain);
ISLET_REGISTER_COMPONENT(ModalWin);
ISLET_REGISTER_COMPONENT(GroupA);
ISLET_REGISTER_COMPONENT(GroupB);
ISLET_REGISTER_COMPONENT(Masked);
ISLET_REGISTER_COMPONENT(Masked2);
ISLET_REGISTER_COMPONENT(Fader);
ISLET_REGISTER_COMPONENT(Slider);
ISLET_REGISTER_COMPONENT(CustomWin);
ISLET_REGISTER_COMPONENT(EmptyWin);

namespace {

using ::testing::ElementsAre;

TEST_F(WindowTest, FirstRequestCreatesOneHiddenWindowOnItsLayer) {
  ModalWin* win = ModalWin::Instance();
  ASSERT_NE(win, nullptr);
  Node* node = win->GetNode();
  EXPECT_EQ(node->Name(), "Win_ModalWin");
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(node->Parent(), UIRootTwoD::Instance()->modalCanvas());
  EXPECT_NE(node->GetComponent<OpacityGroup>(), nullptr);
  EXPECT_THAT(HooksOf("ModalWin"), ElementsAre("InitCtrl"));  // at creation, not at opening

  // Lookup by name and by type must reach the same object; the child count below shows that
  // opening and closing made no second node.
  EXPECT_EQ(Windows().GetWindow("ModalWin"), win);
  Windows().OpenWindow<ModalWin>();
  Windows().CloseWindow<ModalWin>();
  EXPECT_EQ(ModalWin::Instance(), win);
  EXPECT_EQ(node->Parent()->ChildCount(), 1);
  EXPECT_THAT(HooksOf("ModalWin"), ElementsAre("InitCtrl", "OnPreOpen", "InitMsg", "OnOpen", "ClearMsg",
                                               "OnPreClose", "OnClose"));
}

TEST_F(WindowTest, OpeningOrClosingTwiceRunsTheHooksOnce) {
  Windows().OpenWindow<Plain>();
  Windows().OpenWindow<Plain>();
  EXPECT_TRUE(Plain::Instance()->GetNode()->ActiveSelf());
  EXPECT_THAT(Windows().OpenList(), ElementsAre("Plain"));
  Windows().CloseWindow<Plain>();
  Windows().CloseWindow<Plain>();
  EXPECT_FALSE(Plain::Instance()->GetNode()->ActiveSelf());
  EXPECT_TRUE(Windows().OpenList().empty());
  // The repeated open and the repeated close add no entries, so OnPreOpen and InitMsg are not run
  // twice against one ClearMsg.
  EXPECT_THAT(HooksOf("Plain"),
              ElementsAre("InitCtrl", "OnPreOpen", "InitMsg", "OnOpen", "ClearMsg", "OnPreClose", "OnClose"));
}

TEST_F(WindowTest, AWindowOfAGroupClosesTheOthersOfItsGroupFirst) {
  Windows().OpenWindow<Plain>();
  Windows().OpenWindow<Masked>();
  Windows().OpenWindow<GroupA>();
  // Creates GroupB beforehand so that its InitCtrl is not in the log that is checked below.
  Windows().GetWindow("GroupB");
  // Lets the opening animation of GroupA finish; otherwise its OnOpen could still be outstanding
  // when GroupB opens.
  Advance(0.5);
  HookLog().clear();

  Windows().OpenWindow<GroupB>();
  // GroupA starts its close animation before GroupB opens; group 0 windows stay open.
  EXPECT_THAT(HookLog(), ElementsAre("GroupA.ClearMsg", "GroupA.OnPreClose", "GroupB.OnPreOpen", "GroupB.InitMsg",
                                     "GroupB.OnOpen"));
  EXPECT_THAT(Windows().OpenList(), ElementsAre("Plain", "Masked", "GroupB"));
  // GroupA has already left the open list, yet its node stays active until the close animation
  // ends. The list and ActiveSelf therefore disagree for a while, and neither can stand in for the
  // other.
  EXPECT_TRUE(GroupA::Instance()->GetNode()->ActiveSelf());
  Advance(0.5);
  EXPECT_FALSE(GroupA::Instance()->GetNode()->ActiveSelf());
  EXPECT_EQ(GroupA::Instance()->GetNode()->LocalScale(), Vector3::Zero());
}

TEST_F(WindowTest, AnimationsRunOnRealTime) {
  // With the time scale at zero game time stands still, so any progress below must come from
  // unscaled time.
  Engine::Instance().SetTimeScale(0);
  Windows().OpenWindow<GroupA>();
  Node* node = GroupA::Instance()->GetNode();
  EXPECT_FLOAT_EQ(node->LocalScale().x, 0.1f);
  // OnOpen is held back until the opening animation ends; the hooks before it have run within
  // OpenWindow.
  EXPECT_THAT(HooksOf("GroupA"), ElementsAre("InitCtrl", "OnPreOpen", "InitMsg"));
  // After 0.2 s the scale is between 0.1 and 1; after 0.4 s in total it has arrived.
  Advance(0.2);
  EXPECT_GT(node->LocalScale().x, 0.1f);
  EXPECT_LT(node->LocalScale().x, 1.0f);
  Advance(0.2);
  EXPECT_EQ(node->LocalScale(), Vector3::One());
  EXPECT_THAT(HooksOf("GroupA"), ElementsAre("InitCtrl", "OnPreOpen", "InitMsg", "OnOpen"));
}

TEST_F(WindowTest, PositionAnimationMovesBetweenItsTwoPlaces) {
  Windows().OpenWindow<Slider>();
  Node* node = Slider::Instance()->GetNode();
  // The start position is applied by OpenWindow itself, before any frame, so the window is not
  // seen first at its final place.
  EXPECT_EQ(node->LocalPosition(), Vector3(0, -800, 0));
  Advance(0.4);
  EXPECT_EQ(node->LocalPosition(), Vector3(0, 40, 0));
  Windows().CloseWindow<Slider>();
  Advance(0.4);
  EXPECT_EQ(node->LocalPosition(), Vector3(0, -800, 0));
  EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(WindowTest, ReopeningDuringTheCloseAnimationStopsBothHalvesOfIt) {
  Windows().OpenWindow<Fader>();
  Advance(0.4);
  Fader* win = Fader::Instance();
  Windows().CloseWindow<Fader>();
  // Stops partway through the close, while scale and alpha are both still changing. If either half
  // survived the reopening, it would go on shrinking, fading or hiding the window that is open
  // again.
  Advance(0.1);
  Windows().OpenWindow<Fader>();
  Advance(0.5);
  EXPECT_TRUE(win->GetNode()->ActiveSelf());
  EXPECT_EQ(win->GetNode()->LocalScale(), Vector3::One());
  EXPECT_FLOAT_EQ(win->CanvasGroup()->Alpha(), 1.0f);
  // There is no OnClose between the two openings: an interrupted close skips that hook, so work
  // that must happen on each close cannot rely on it. ClearMsg has run, which is why InitMsg may
  // follow again.
  EXPECT_THAT(HooksOf("Fader"), ElementsAre("InitCtrl", "OnPreOpen", "InitMsg", "OnOpen", "ClearMsg", "OnPreClose",
                                            "OnPreOpen", "InitMsg", "OnOpen"));
}

TEST_F(WindowTest, CustomAnimationsRunTheHookAtOnceAndReportTheyAreMissing) {
  LogCapture log;
  Windows().OpenWindow<CustomWin>();
  EXPECT_THAT(HooksOf("CustomWin"), ElementsAre("InitCtrl", "OnPreOpen", "InitMsg", "OnOpen"));
  Windows().CloseWindow<CustomWin>();
  EXPECT_FALSE(CustomWin::Instance()->GetNode()->ActiveSelf());
  // The log spans both the opening and the closing, which together report two errors; the hooks
  // and the hiding still happen without waiting for any frame.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "未实现"));
}

TEST_F(WindowTest, BackdropLiesDirectlyUnderItsWindowAndIsReused) {
  // Plain and GroupB are created first to fill the layer: they take indices 0 and 1, the backdrop
  // 2 and Masked 3. A backdrop merely put at the bottom of the layer would fail here.
  Windows().GetWindow("Plain");
  Windows().GetWindow("GroupB");
  Windows().OpenWindow<Masked>();  // the third child of its layer
  Node* win = Masked::Instance()->GetNode();
  Node* layer = win->Parent();
  EXPECT_EQ(win->SiblingIndex(), 3);
  EXPECT_EQ(layer->GetChild(2)->Name(), "Mask");
  EXPECT_TRUE(layer->GetChild(2)->ActiveSelf());

  Windows().OpenWindow<Masked2>();
  // Masked still holds its backdrop when Masked2 opens, so a second one has to be made.
  ASSERT_EQ(Windows().MaskItemViews().size(), 2u);
  Windows().CloseWindow<Masked>();
  Windows().CloseWindow<Masked2>();
  // Closing gives backdrops back rather than destroying them: the entries stay in the list,
  // inactive and in state None.
  for (auto& m : Windows().MaskItemViews()) {
    EXPECT_EQ(m->State(), UIMaskState::None);
    EXPECT_FALSE(m->ItemGO()->ActiveSelf());
  }
  Windows().OpenWindow<Masked2>();
  EXPECT_EQ(Windows().MaskItemViews().size(), 2u);
  // The first free entry is taken, so a window need not get the backdrop it had before.
  EXPECT_EQ(Masked2::Instance()->Mask(), Windows().MaskItemViews()[0].get());
  Node* masked2 = Masked2::Instance()->GetNode();
  // A reused backdrop must also be moved, because its old place in the layer belonged to an
  // earlier opening.
  EXPECT_EQ(masked2->Parent()->GetChild(masked2->SiblingIndex() - 1), Windows().MaskItemViews()[0]->ItemGO());
}

TEST_F(WindowTest, ABackdropHeldAcrossAClearIsStillGivenBack) {
  Windows().OpenWindow<Masked>();
  Masked* win = Masked::Instance();
  // The node is fetched before Clear so that the check does not depend on what the manager still
  // lists afterwards.
  Node* backdrop = Windows().MaskItemViews()[0]->ItemGO();
  Windows().Clear();
  // Closes through the window itself, since the manager has been cleared; the window's own
  // reference must be enough to return the backdrop.
  win->DoClose(true);
  EXPECT_FALSE(backdrop->ActiveSelf());
  EXPECT_EQ(win->Mask(), nullptr);
}

TEST_F(WindowTest, TappingTheEmptyAreaClosesTheWindow) {
  Windows().OpenWindow<EmptyWin>();
  Node* win = EmptyWin::Instance()->GetNode();
  // The button that catches these taps is child 0, ahead of any other child of the window.
  Node* button = win->GetChild(0);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Name(), "EmptyClose");
  EXPECT_EQ(button->Layer(), win->Layer());
  ASSERT_TRUE(button->GetComponent<UiButton>()->Click());
  EXPECT_FALSE(win->ActiveSelf());
  EXPECT_TRUE(Windows().OpenList().empty());
}

TEST_F(WindowTest, AWindowThatCannotBeMadeIsRememberedAndReported) {
  LogCapture log;
  Windows().OpenWindow("Missing");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed UIPrb_Local from ui/Win_Missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "无法获得窗口Missing资源！"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "open window fail window is null Missing"));
  log.Clear();
  Windows().CloseWindow("Missing");
  // Only one line this time: the failed creation is remembered, so the resource is not tried
  // again.
  EXPECT_THAT(log.Lines(), ::testing::SizeIs(1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "open window fail window is null Missing"));

  // A different failure: here the complaint is about the script component missing on the prefab,
  // not about loading it.
  EXPECT_EQ(Windows().GetWindow("NoScript"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "预制上没有挂对应的脚本:NoScript"));
}

TEST_F(WindowTest, ListenersHearEveryOpenAndClose) {
  std::vector<std::string> heard;
  Windows().AddWindowListener([&](const std::string& name, bool opened) {
    heard.push_back(name + (opened ? " opened" : " closed"));
  });
  Windows().OpenWindow<GroupA>();
  Windows().OpenWindow<GroupA>();
  Windows().OpenWindow<GroupB>();
  Windows().CloseWindow<Plain>();
  // Five calls would be too many to hear: the second opening of GroupA and the closing of Plain,
  // which was not open, change nothing and stay silent. The close forced by the group is heard
  // before the opening that caused it.
  EXPECT_THAT(heard, ElementsAre("GroupA opened", "GroupA closed", "GroupB opened"));
}

TEST_F(WindowTest, ASecondUiRootRemovesItself) {
  UIRootTwoD* first = UIRootTwoD::Instance();
  ASSERT_NE(first, nullptr);
  LogCapture log;
  Node* second = Node::Create("UIRoot2");
  second->AddComponent<UIRootTwoD>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, " UIRoot2D Already Awaked !!! "));
  EXPECT_EQ(UIRootTwoD::Instance(), first);
  // The second root warns as soon as the component is added, but its node leaves the scene only
  // with the next frame.
  Tick();
  EXPECT_EQ(Engine::Instance().SceneRoot()->Find("UIRoot2"), nullptr);
}

TEST_F(WindowTest, LayersFollowTheScreenWidthOnPortraitScreens) {
  struct Case {
    int w, h;
    float match;
  };
  // The result turns on width over height: 1080/1920 is 0.5625 and 750/1334 about 0.562, both
  // giving 0, while 1536/2048 is 0.75 and gives 1.
  for (Case c : {Case{1080, 1920, 0}, Case{1536, 2048, 1}, Case{750, 1334, 0}}) {
    // Drops the existing root before the size changes, so that the next Instance call builds one
    // for the new screen.
    SingletonRegistry::Get().Reset();
    Input::Instance().SetScreenSize(c.w, c.h);
    UIRootTwoD* root = UIRootTwoD::Instance();
    ASSERT_NE(root, nullptr);
    for (Node* layer : {root->normalCanvas(), root->modalCanvas(), root->tipCanvas(), root->systemCanvas()})
      EXPECT_EQ(layer->GetComponent<CanvasLayer>()->Match(), c.match) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace islet::test
