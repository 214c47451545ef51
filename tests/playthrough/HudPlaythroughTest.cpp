#include <gtest/gtest.h>

#include "game/model/world/WorldInfo.h"
#include "support/AutoplayHarness.h"

namespace islet::test {
namespace {

using HudPlaythrough = AutoplayHarness;

// The autoplayer touches only what a player can: through the HUD, the lists and taps on the
// workers it claims, rescues and fills its way to the second area and buys an upgrade.
TEST_F(HudPlaythrough, ClaimsRescuesAndFillsToTheSecondAreaThenBuysAnUpgrade) {
  BootWorld();
  ASSERT_TRUE(PlayUntil(1800, [] { return World().GetUnlockAreaCount() >= 2; }, "the second area through the HUD"));
  EXPECT_GE(Count(" claimed"), 6) << "tent, workbench, axe, timber warehouse, pickaxe, shovel";
  EXPECT_GE(Count(" rescued"), 1);
  EXPECT_EQ(Count(" filling started"), 1);
  ASSERT_TRUE(PlayUntil(1800, [&] { return Saw(" bought, level"); }, "an upgrade bought through the HUD"));
  EXPECT_EQ(Log().Count(LogLevel::Error), 0) << DumpState();
}

}  // namespace
}  // namespace islet::test
