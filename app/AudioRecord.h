#pragma once
#include <memory>
#include <string>

#include "app/PlayWindow.h"
#include "app/SimRunner.h"

namespace islet::client {
class OpenAlOutput;
class CurrentOutput;
struct WavData;
}  // namespace islet::client

namespace islet::app {

// The mix of a run, made by OpenAL's loopback device instead of a sound card: after every
// frame exactly that frame's samples are mixed, so the same run gives the same recording.
class AudioRecorder {
 public:
  static constexpr int kRate = 44100;
  // Opens the loopback device and makes it the current output; Ok() says whether it could.
  AudioRecorder();
  ~AudioRecorder();
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  bool Ok() const;
  const std::string& Error() const { return error_; }
  // Mixes each frame of the run right after it.
  void Attach(SimOptions& sim);
  // The stereo mix so far.
  const client::WavData& Mix() const { return *mix_; }
  const client::OpenAlOutput& Output() const;

 private:
  std::unique_ptr<client::CurrentOutput> output_;
  std::unique_ptr<client::WavData> mix_;
  std::string error_;
  double seconds_ = 0;
  long long frames_ = 0;
};

// Why a recording cannot be written at `path` (a missing or unwritable folder, a folder
// itself, not a .wav name), or empty when it can.
std::string RecordPathProblem(const std::string& path);
// Boots with nobody playing in the session's store, runs the script and then the frames at
// 1/30 s as a screenshot does, and writes the mix as a 16-bit stereo WAV. Returns the exit
// status (1 when the script fails or the mix cannot be made or written).
int RecordAudio(const SessionOptions& session, const WindowPlayOptions& options);

}  // namespace islet::app
