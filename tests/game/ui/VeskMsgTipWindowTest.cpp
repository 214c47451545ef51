/*
 * Drives the tip window through simulated frames and checks which text it shows, when its
 * callbacks run and when it hides. Recorder stamps each callback with engine time into calls, and
 * RunUntilClosed ticks frames until the window node is inactive. The tests hold both times against
 * one schedule: the callback 1.5 s after showing, the close 0.5 s after that. Effects are seen at
 * frame boundaries, so the comparisons allow whole frames of slack.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/view/ui/Util.h"
#include "game/view/ui/VeskMsgTipWindow.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// The shipped tip window, with the game time of each callback and of the close.
class TipTest : public EngineTest {
 protected:
  static double Now() { return Engine::Instance().TimeSinceStart(); }
  static VeskMsgTipWindow* Tip() { return VeskMsgTipWindow::Instance(); }
  static std::string Text() { return Tip()->GetNode()->Find("Root/imgBG/txtTitle")->GetComponent<UiText>()->Text(); }
  static bool Shown() { return Tip()->GetNode()->ActiveSelf(); }
  // The closure keeps its own copy of the name but a plain pointer to the fixture, so it must not
  // run after the test has ended.
  std::function<void()> Recorder(const std::string& name) {
    return [this, name] { calls.push_back({name, Now()}); };
  }
  // Runs frames while the tip is shown, up to `limit` seconds; the time it closed, or -1.
  static double RunUntilClosed(double limit) {
    // Shown is tested before each Tick, so a tip that is already hidden returns at once; the test
    // after the loop catches a close made by the very last Tick.
    for (double end = Now() + limit; Now() < end; Tick())
      if (!Shown()) return Now();
    return Shown() ? -1 : Now();
  }

  struct Call {
    std::string name;
    double at;
  };
  std::vector<Call> calls;
};

TEST_F(TipTest, ShowsForItsTimeThenRunsTheCallbackAndClosesHalfASecondLater) {
  VeskMsgTipWindow::ShowTip("任务完成!", Recorder("done"), EmptyObjs());
  EXPECT_EQ(Text(), "任务完成!");
  EXPECT_TRUE(Shown());
  double closedAt = RunUntilClosed(3);
  ASSERT_EQ(calls.size(), 1u);
  // Compared with an absolute time, which relies on the engine clock starting near zero for the
  // test. The callback wait may round up by one frame, the close by two; 1e-6 absorbs rounding in
  // the summed frame times.
  EXPECT_NEAR(calls[0].at, 1.5, kFrame + 1e-6);
  EXPECT_NEAR(closedAt, 2.0, 2 * kFrame + 1e-6);
  EXPECT_FALSE(Tip()->IsClosePending());
}

TEST_F(TipTest, ASecondTipReplacesTheTextKeepsTheTimerAndBothCallbacksRun) {
  VeskMsgTipWindow::ShowTip("任务完成!", Recorder("first"), EmptyObjs());
  Advance(0.5);
  VeskMsgTipWindow::ShowTip("任务列表已满!", Recorder("second"), EmptyObjs());
  EXPECT_EQ(Text(), "任务列表已满!");
  double closedAt = RunUntilClosed(3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "first");
  EXPECT_EQ(calls[1].name, "second");
  // Had the second tip restarted the timer, this would be about 0.5 + 1.5 = 2.0 instead of 1.5.
  EXPECT_NEAR(calls[1].at, 1.5, kFrame + 1e-6);
  EXPECT_NEAR(closedAt, 2.0, 2 * kFrame + 1e-6);
}

TEST_F(TipTest, ATipShownWhileClosingCancelsTheCloseAndCountsAgain) {
  VeskMsgTipWindow::ShowTip("任务完成!", Recorder("first"), EmptyObjs());
  // 1.7 s lies between the callback at 1.5 and the close at 2.0, so the close animation is under
  // way.
  Advance(1.7);
  ASSERT_TRUE(Tip()->IsClosePending());
  Animator* bubble = Tip()->GetNode()->Find("Root/imgBG")->GetComponent<Animator>();
  EXPECT_TRUE(bubble->IsInState("Close"));
  double shownAt = Now();
  VeskMsgTipWindow::ShowNoAdTip();
  EXPECT_EQ(Text(), VeskMsgTipWindow::kNoAdText);
  EXPECT_FALSE(Tip()->IsClosePending());
  EXPECT_TRUE(bubble->IsInState("Show"));
  double closedAt = RunUntilClosed(3);
  EXPECT_NEAR(closedAt - shownAt, 2.0, 2 * kFrame + 1e-6);
  // The first callback ran before the second tip appeared; the new countdown must not run it
  // again.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "first");
}

TEST_F(TipTest, TheCloseButtonShortensTheWaitOnce) {
  VeskMsgTipWindow::ShowTip("任务完成!", Recorder("done"), EmptyObjs());
  Advance(0.2);
  UiButton* close = Tip()->GetNode()->Find("Root/btnClose")->GetComponent<UiButton>();
  double tappedAt = Now();
  ASSERT_TRUE(close->Click());
  Tick();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0].at - tappedAt, kFrame, 1e-6);
  // A second click must neither run the callback again nor restart the half second, which is still
  // measured from the first callback below.
  close->Click();  // the close is already pending
  EXPECT_TRUE(Tip()->IsClosePending());
  EXPECT_FLOAT_EQ(Tip()->CurTime(), 0);
  double closedAt = RunUntilClosed(2);
  EXPECT_NEAR(closedAt - calls[0].at, 0.5, 2 * kFrame + 1e-6);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TipTest, TextsAreFilledWithoutEverThrowing) {
  LogCapture log;
  struct Case {
    const char* format;
    Objs objs;
    const char* shown;
    bool logged;
  };
  const Case cases[] = {
      {"{0}/{1}", MakeObjs(3, 1.5f), "3/1.5", false},
      {"Lv.{0} {1}", MakeObjs(std::string("船"), true), "Lv.船 True", false},
      {"{0}", EmptyObjs(), "{0}", false},      // no arguments: the text as it stands
      {"50% {", MakeObjs(1), "50% {", true},   // not a format
      {"{1}", MakeObjs(1), "{1}", true},       // an argument too few
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the error count belongs to that format alone.
    log.Clear();
    VeskMsgTipWindow::ShowTip(c.format, nullptr, c.objs);
    EXPECT_EQ(Text(), c.shown) << c.format;
    EXPECT_EQ(log.Count(LogLevel::Error), c.logged ? 1 : 0) << c.format;
  }
}

}  // namespace
}  // namespace islet::test
