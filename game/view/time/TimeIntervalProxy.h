#pragma once
#include "engine/core/Engine.h"

namespace islet {

// A fixed-interval flag: ready (CanCheck) once `interval` seconds of scaled time have passed,
// and ready until its owner re-arms it by setting CanCheck back to false.
class TimeIntervalProxy {
 public:
  TimeIntervalProxy(float interval_, bool startCheck) : CanCheck(startCheck), interval(interval_) {}

  // Counts the frame's time while not ready; the timer restarts from 0 when it fires.
  void m_Update() {
    if (CanCheck) return;
    timer += Time::DeltaTime();
    if (timer >= interval) {
      timer = 0;
      CanCheck = true;
    }
  }

  bool CanCheck;
  float timer = 0;
  float interval;
};

}  // namespace islet
