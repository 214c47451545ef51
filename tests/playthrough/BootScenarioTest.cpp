/*
 * Boots the game to its Main state, lets it run two more seconds without errors, then shuts down
 * and boots again in the same process over the data the first run left.
 */
#include <gtest/gtest.h>

#include "game/boot/GameStateMgr.h"
#include "support/GameHarness.h"

using namespace islet;

namespace {
class BootScenario : public test::GameHarness {};
}  // namespace

TEST_F(BootScenario, ReachesMainWithoutErrorsAndBootsAgainOnTheSameData) {
  Boot();
  RunUntil(5, [] { return GameStateMgr::Instance().CurState() == GameState::Main; }, "the Main state");
  Advance(2);
  EXPECT_EQ(Log().Count(LogLevel::Error), 0) << DumpState();
  Shutdown();
  Boot();
  RunUntil(5, [] { return GameStateMgr::Instance().CurState() == GameState::Main; }, "Main after a restart");
}
