/*
 * Checks the boot sequence: creating the boot component sets up its helper components and engine
 * settings at once, while the game states wait for frames. The first frame enters Loading; after
 * the second one Main is reached and the guide check has been sent. Because Tick moves the
 * sequence on, the place of a check between ticks is part of what it tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "game/model/framework/CoDelegator.h"
#include "game/boot/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "game/model/bus/Send.h"
#include "game/view/framework/SoundMgr.h"
#include "game/model/guide/GuideType.h"
#include "support/EngineTest.h"

using namespace islet;
using islet::test::EngineTest;

namespace {
// Collects the guide type of each CheckGuide message; a payload without a readable first element
// is recorded as None.
struct GuideProbe {
  std::vector<GuideType> seen;
  void OnCheckGuide(const Objs& o) { seen.push_back(ReadObjOr(o, 0, GuideType::None)); }
};

class LaunchTest : public EngineTest {
 protected:
  Launch* Boot() {
    Node* n = Node::Create("Launch");
    return n->AddComponent<Launch>();
  }
};
}  // namespace

TEST_F(LaunchTest, CreationLogsTheVersionAndAttachesItsHelpers) {
  LogCapture log;
  Launch* l = Boot();
  EXPECT_TRUE(log.Contains(LogLevel::Info, " VeskFrameWork Version:0.2.2"));
  EXPECT_EQ(CoDelegator::Instance()->GetNode(), l->GetNode());
  EXPECT_EQ(SoundMgr::Instance()->GetNode(), l->GetNode());
  EXPECT_TRUE(l->GetNode()->Persistent());
  EXPECT_EQ(Engine::Instance().ScreenSleepTimeout(), -1);
  EXPECT_EQ(Engine::Instance().VSyncCount(), 0);
  Tick();
  EXPECT_NE(l->GetNode()->Find("musicBg"), nullptr);
  EXPECT_NE(l->GetNode()->Find("soundGo"), nullptr);
}

TEST_F(LaunchTest, AdoptsAnExistingRoutineHostInsteadOfDuplicatingIt) {
  Node* other = Node::Create("host");
  CoDelegator* existing = other->AddComponent<CoDelegator>();
  LogCapture log;
  Launch* l = Boot();
  // The singleton still points to the first host and the boot node gets no CoDelegator of its own,
  // so there is no duplicate to destroy and the warning stays away.
  EXPECT_EQ(CoDelegator::Instance(), existing);
  EXPECT_EQ(l->GetNode()->GetComponent<CoDelegator>(), nullptr);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "has instance destory"));
}

TEST_F(LaunchTest, StatesRunLoadingThroughTheBootThenMainOneFrameLater) {
  std::vector<GameState> states;
  // The second argument is the state being entered, so the list shows the states in the order they
  // were reached.
  GameStateMgr::Instance().AddSwitchListener([&](GameState, GameState s) { states.push_back(s); });
  GuideProbe guide;
  Send::RegisterMsg(SendType::CheckGuide, BroadcastCallBack::Bind(&guide, &GuideProbe::OnCheckGuide));
  Launch* l = Boot();
  EXPECT_TRUE(states.empty());  // nothing before the first frame
  Tick();                       // Start: Loading, managers initialised, one-frame yield
  EXPECT_EQ(states, std::vector<GameState>{GameState::Loading});
  EXPECT_FALSE(l->Booted());
  Tick();
  EXPECT_EQ(states, (std::vector<GameState>{GameState::Loading, GameState::Main}));
  EXPECT_EQ(guide.seen, std::vector<GuideType>{GuideType::ClickCreateButton});
  EXPECT_TRUE(l->Booted());
}

TEST_F(LaunchTest, SwitchingToTheSameStateIsReportedAndStillDone) {
  GameStateMgr& g = GameStateMgr::Instance();
  int switches = 0;
  g.AddSwitchListener([&](GameState, GameState) { ++switches; });
  g.SwitchState(GameState::Main);
  LogCapture log;
  g.SwitchState(GameState::Main);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The Same State, Please Check Code"));
  // Both calls count: the repeat logs an error but still notifies the listeners, and it leaves
  // Main as the previous state too.
  EXPECT_EQ(switches, 2);
  EXPECT_EQ(g.PreState(), GameState::Main);
  g.SwitchState(static_cast<GameState>(9));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Undefined:9"));
}

TEST_F(LaunchTest, ASecondBootNodeRemovesItself) {
  Boot();
  LogCapture log;
  Node* second = Node::Create("Launch2");
  Weak<Node> w(second);
  second->AddComponent<Launch>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has instance destory Launch"));
  // The warning comes while the component is being added; the node itself is checked for
  // destruction after the next frame.
  Tick();
  EXPECT_FALSE(w);
}
