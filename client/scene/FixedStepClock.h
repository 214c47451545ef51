#pragma once

namespace islet::client {

// Turns real time into whole steps of a fixed length: the game always runs the same step,
// whatever the display's rate. A long stall (a dragged window, a debugger) runs at most
// `maxSteps` steps and drops the rest, so the game slows down instead of spiralling.
class FixedStepClock {
 public:
  FixedStepClock(double step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

  // Adds `seconds` of real time; returns how many steps to run now.
  int Advance(double seconds);
  double Step() const { return step_; }

 private:
  double step_;
  int maxSteps_;
  double pending_ = 0;
};

}  // namespace islet::client
