/*
 * Checks the clock's timestamps and date text against a fixed time, and that a switched-off
 * setting is still off after the save is reopened.
 */
#include "game/model/time/TimeMgr.h"

#include <cstdlib>

#include "game/model/store/SettingsMgr.h"
#include "support/LocalSaveFixture.h"
#include "support/ScopedClock.h"

namespace islet::test {
namespace {

using TimeMgrTest = LocalSaveFixture;

TEST_F(TimeMgrTest, SecondsRoundHalvesToEven) {
  ScopedClock clock(0);
  // A tie goes to the even second: 1000.5 gives 1000, 1001.5 gives 1002 and -1.5 gives -2.
  const std::pair<int64_t, int64_t> cases[] = {{1000499, 1000}, {1000500, 1000}, {1001500, 1002},
                                               {1000501, 1001}, {-1500, -2},     {-500, 0}};
  for (auto [ms, s] : cases) {
    clock.SetMs(ms);
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), s) << ms;
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), ms);
  }
}

TEST_F(TimeMgrTest, DescriptionUsesTheUsForm) {
  const char* oldTz = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the changed TZ; the same is needed after restoring it.
  tzset();
  ScopedClock clock(1709647629000LL);  // 2024-03-05 14:07:09 UTC
  EXPECT_EQ(TimeMgr::GetTimeDesc(), "3/5/2024 2:07:09 PM");
  clock.SetMs(1709596800000LL);  // midnight
  EXPECT_EQ(TimeMgr::GetTimeDesc(), "3/5/2024 12:00:00 AM");
  if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST_F(TimeMgrTest, SettingsAreOnUntilSwitchedOff) {
  auto& s = SettingsMgr::Instance();
  EXPECT_TRUE(s.OpenMusic());
  EXPECT_TRUE(s.OpenVirate());
  s.SetOpenMusic(false);
  Reopen();
  EXPECT_FALSE(s.OpenMusic());
  EXPECT_TRUE(s.OpenVirate());
}

}  // namespace
}  // namespace islet::test
