/*
 * Banks elapsed time and pays it out in whole steps, carrying the remainder over.
 */
#include "client/scene/FixedStepClock.h"

namespace islet::client {

int FixedStepClock::Advance(double seconds) {
  if (seconds > 0) pending_ += seconds;
  int steps = 0;
  while (pending_ >= step_ && steps < maxSteps_) {
    pending_ -= step_;
    ++steps;
  }
  // A remainder shorter than one step is kept even when the limit is reached.
  if (steps == maxSteps_ && pending_ >= step_) pending_ = 0;
  return steps;
}

}  // namespace islet::client
