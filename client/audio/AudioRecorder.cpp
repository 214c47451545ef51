/*
 * Keeps a running total of samples due by the elapsed time and renders only the difference, so
 * rounding never adds up.
 */
#include "client/audio/AudioRecorder.h"

#include <cmath>

namespace islet::client {

AudioRecorder::AudioRecorder() : output_(OpenAlOutput::OpenLoopback(kRate, error_)), mix_{kRate, 2, {}} {}

void AudioRecorder::MixFrame(double dt) {
  if (!Ok()) return;
  seconds_ += dt;
  long long upTo = std::llround(seconds_ * kRate);
  output_.Get()->Render(static_cast<int>(upTo - frames_), mix_.samples);
  frames_ = upTo;
}

}  // namespace islet::client
