#include "game/framework/OfflineMgr.h"

#include "game/framework/SaveKeys.h"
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
