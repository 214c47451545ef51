/*
 * Reads the wall clock as a number or as local text, and keeps a TimeUpdate listener registered
 * between Init and Clear.
 */
#include "game/model/time/TimeMgr.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/WallClock.h"
#include "game/model/bus/Send.h"

namespace islet {

int64_t TimeMgr::GetTimeStamp(bool bflag) {
  int64_t ms = WallClock::NowMs();
  if (!bflag) return ms;
  int64_t s = ms / 1000, rest = ms % 1000;
  // Division truncates toward zero, so a time before 1970 is moved to a rest of 0 to 999: -1 ms
  // becomes s = -1, rest = 999, which rounds to 0.
  if (rest < 0) {
    rest += 1000;
    --s;
  }
  // 2500 ms stays 2, 3500 ms becomes 4.
  if (rest > 500 || (rest == 500 && s % 2 != 0)) ++s;
  return s;
}

std::string TimeMgr::GetTimeDesc() {
  std::time_t t = static_cast<std::time_t>(WallClock::NowMs() / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
  return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, hour12, tm.tm_min,
                     tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
}

const Send::Listener<TimeMgr> TimeMgr::kListeners[] = {
    {SendType::TimeUpdate, &TimeMgr::OnTimeUpdate},
};

void TimeMgr::Init() { Send::RegisterAll(this, kListeners); }

void TimeMgr::Clear() {
  Send::UnregisterAll(this, kListeners);
}

void TimeMgr::OnTimeUpdate(const Objs& objs) { ReadObj<float>(objs, 0); }

}  // namespace islet
