#pragma once
#include <memory>
#include <string>

#include "client/audio/OpenAlOutput.h"
#include "client/audio/WavFile.h"

namespace islet::client {

// The mix of a run, made by OpenAL's loopback device instead of a sound card: after each frame
// the caller mixes exactly that frame's samples, so the same run gives the same recording.
// While it exists its loopback device is the current output.
class AudioRecorder {
 public:
  static constexpr int kRate = 44100;
  // Opens the loopback device; Ok() says whether it could, Error() why not.
  AudioRecorder();
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  bool Ok() const { return output_.Get() != nullptr; }
  const std::string& Error() const { return error_; }
  // Mixes the samples of a frame of `dt` seconds (whole samples, the fraction carried on, so
  // the mix keeps to the run's time).
  void MixFrame(double dt);
  // The stereo mix so far.
  const WavData& Mix() const { return mix_; }
  // The output itself (Ok() only).
  const OpenAlOutput& Output() const { return *output_.Get(); }

 private:
  std::string error_;
  CurrentOutput output_;
  WavData mix_;
  double seconds_ = 0;
  long long frames_ = 0;
};

}  // namespace islet::client
