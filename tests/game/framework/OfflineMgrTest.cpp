#include "game/model/time/OfflineMgr.h"

#include "game/model/store/SaveKeys.h"
#include "support/LocalSaveFixture.h"
#include "support/ScopedClock.h"

namespace islet::test {
namespace {

constexpr int64_t kStartMs = 1700000000000LL;

class OfflineMgrTest : public LocalSaveFixture {
 protected:
  ScopedClock clock{kStartMs};
};

TEST_F(OfflineMgrTest, FirstStartCountsNothing) {
  auto& m = OfflineMgr::Instance();
  m.Init();
  EXPECT_EQ(m.CountOffTime(), 0);
  LogCapture log;
  m.OnPause(false);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "OffTime :0"));
  EXPECT_EQ(LocalSave::GetString(SaveKeys::OfflineDate), std::to_string(kStartMs / 1000));
}

TEST_F(OfflineMgrTest, AbsenceIsCountedFromTheStoredDateAndCapped) {
  struct Case {
    int64_t awaySeconds;
    int64_t counted;
  };
  const Case cases[] = {{600, 600}, {1800, 1800}, {7200, 1800}, {-3600, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.awaySeconds);
    // Each case on a fresh save: the clock going back to the start would be time travel.
    LocalSave::DeleteAll();
    clock.SetMs(kStartMs);
    OfflineMgr::Instance().Init();
    OfflineMgr::Instance().OnPause(true);
    // The next start reads the date back from the store.
    SingletonRegistry::Get().Reset();
    Reopen();
    clock.AdvanceSeconds(static_cast<double>(c.awaySeconds));
    auto& m = OfflineMgr::Instance();
    m.Init();
    EXPECT_EQ(m.CountOffTime(), c.counted);
    EXPECT_EQ(LocalSave::GetTimeStamp(SaveKeys::OfflineDate), kStartMs / 1000);  // counting changed nothing
    LogCapture log;
    m.OnPause(false);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OffTime :" + std::to_string(c.counted)));
    EXPECT_EQ(LocalSave::GetTimeStamp(SaveKeys::OfflineDate), kStartMs / 1000 + c.awaySeconds);
    EXPECT_EQ(m.OfflineDate(), kStartMs / 1000 + c.awaySeconds);
  }
}

// A kill stores nothing on the way out: the absence is measured from the last time the game
// was seen running, which it stores at a steady pace while in the foreground (and not before
// its first count at the level load, which must still see the previous session's date).
TEST_F(OfflineMgrTest, AKillCountsOnlyTheTimeSinceTheGameWasLastSeenRunning) {
  auto& m = OfflineMgr::Instance();
  m.Init();
  m.OnPause(true);  // the previous session's quit
  clock.AdvanceSeconds(1000);
  m.m_Update();
  EXPECT_EQ(m.OfflineDate(), kStartMs / 1000) << "nothing is stored before the absence was counted";
  m.OnPause(false);
  for (int s = 0; s < 600; ++s) {  // ten minutes of play, then a kill
    clock.AdvanceSeconds(1);
    m.m_Update();
  }
  SingletonRegistry::Get().Reset();
  Reopen();
  clock.AdvanceSeconds(2);
  OfflineMgr::Instance().Init();
  EXPECT_LE(OfflineMgr::Instance().CountOffTime(), OfflineMgr::SEEN_INTERVAL + 2);
  EXPECT_GE(OfflineMgr::Instance().CountOffTime(), 2);

  // In the background nothing is stored: the absence counts from the focus loss.
  OfflineMgr::Instance().OnPause(false);
  OfflineMgr::Instance().OnPause(true);
  int64_t lost = OfflineMgr::Instance().OfflineDate();
  clock.AdvanceSeconds(600);
  OfflineMgr::Instance().m_Update();
  EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), lost);
}

// Setting the clock forward and back again pays the absence once: after the clock went back,
// only time past the latest moment ever seen counts, across restarts too.
TEST_F(OfflineMgrTest, AClockMovedForwardAndBackPaysOnlyOnce) {
  const int64_t start = kStartMs / 1000;
  auto counted = [&](double move) {
    OfflineMgr::Instance().OnPause(true);
    SingletonRegistry::Get().Reset();
    Reopen();
    clock.AdvanceSeconds(move);
    OfflineMgr::Instance().Init();
    return OfflineMgr::Instance().CountOffTime();
  };
  OfflineMgr::Instance().Init();
  OfflineMgr::Instance().OnPause(false);
  EXPECT_EQ(counted(1000), 1000);
  OfflineMgr::Instance().OnPause(false);
  for (int toggle = 0; toggle < 3; ++toggle) {
    SCOPED_TRACE(toggle);
    EXPECT_EQ(counted(-1000), 0);
    OfflineMgr::Instance().OnPause(false);
    EXPECT_EQ(LocalSave::GetTimeStamp(OfflineMgr::LATEST_SEEN_KEY), start + 1000);
    EXPECT_EQ(counted(1000), 0);  // back where it was: nothing new
    OfflineMgr::Instance().OnPause(false);
  }
  EXPECT_EQ(counted(400), 400);  // time past the latest moment counts as always
  OfflineMgr::Instance().OnPause(false);
  EXPECT_FALSE(LocalSave::HasKey(OfflineMgr::LATEST_SEEN_KEY));
}

TEST_F(OfflineMgrTest, PauseBeforeInitDoesNothing) {
  OfflineMgr::Instance().OnPause(true);
  EXPECT_FALSE(LocalSave::HasKey(SaveKeys::OfflineDate));
}

TEST_F(OfflineMgrTest, CorruptStoredDateCountsAsNeverAndIsOverwritten) {
  LocalSave::SetString(SaveKeys::OfflineDate, "yesterday");
  LogCapture log;
  auto& m = OfflineMgr::Instance();
  m.Init();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OfflineDate"));
  EXPECT_EQ(m.CountOffTime(), 0);
  m.OnPause(true);
  EXPECT_EQ(LocalSave::GetString(SaveKeys::OfflineDate), std::to_string(kStartMs / 1000));
}

}  // namespace
}  // namespace islet::test
