/*
 * Switches game states through GameStateMgr and checks which windows close and open, and in what
 * order. A listener added in SetUp writes each change to heard, which the test compares with the
 * full expected sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TempDir.h"
#include "game/boot/GameStateMgr.h"
#include "game/model/store/LocalSave.h"
#include "game/view/ui/WindowMgr.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

using ::testing::ElementsAre;

// The shipped windows opened and closed by the game-state switch (the HUD keeps a flag in the
// store, open as at boot).
class WindowStateSwitchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalSave::Open(dataDir.Path());
    WindowMgr::Instance().AddWindowListener(
        [this](const std::string& name, bool opened) { heard.push_back(name + (opened ? " opened" : " closed")); });
  }
  void TearDown() override {
    // The engine is torn down while the store is still open, so anything it saves on the way out
    // has somewhere to go.
    EngineTest::TearDown();
    LocalSave::Close();
  }
  app::TempDir dataDir;
  std::vector<std::string> heard;
};

TEST_F(WindowStateSwitchTest, EachStateOpensItsWindowsAfterClosingTheOpenOnes) {
  LogCapture log;
  GameStateMgr& states = GameStateMgr::Instance();
  states.SwitchState(GameState::Loading);
  states.SwitchState(GameState::Main);
  EXPECT_THAT(heard, ElementsAre("LoadingWindow opened", "LoadingWindow closed", "MainWindow opened",
                                 "NumericalWindow opened"));
  EXPECT_THAT(WindowMgr::Instance().OpenList(), ElementsAre("MainWindow", "NumericalWindow"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  heard.clear();
  // Switching to the current state logs an error but is still carried out: both windows close, in
  // the order they were opened, before either opens again.
  states.SwitchState(GameState::Main);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The Same State, Please Check Code"));
  EXPECT_THAT(heard, ElementsAre("MainWindow closed", "NumericalWindow closed", "MainWindow opened",
                                 "NumericalWindow opened"));
}

}  // namespace
}  // namespace islet::test
