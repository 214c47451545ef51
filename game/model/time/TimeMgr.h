#pragma once
#include <cstdint>
#include <string>

#include "game/model/bus/Objs.h"
#include "game/model/framework/Singleton.h"
#include "game/model/bus/Send.h"

namespace islet {

// The wall-clock time stamps of the game (offline time, ad timers), read through the
// injectable WallClock so tests can move time.
class TimeMgr : public Singleton<TimeMgr> {
 public:
  // Now, since 1970-01-01 00:00:00 UTC: whole seconds when `bflag` is true, else milliseconds,
  // rounded to the nearest integer with halves to even.
  static int64_t GetTimeStamp(bool bflag);
  // The local date and time in the en-US default form, "3/5/2024 2:07:09 PM".
  static std::string GetTimeDesc();

  // Listens to TimeUpdate (which carries one float and asks nothing of this manager).
  void Init();
  void Clear();

 private:
  void OnTimeUpdate(const Objs& objs);
  // The bus messages this listens to, in registration order.
  static const Send::Listener<TimeMgr> kListeners[];
};

}  // namespace islet
