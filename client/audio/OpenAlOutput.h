#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace islet::client {

// The game's sound through OpenAL: OpenAL Soft on the desktop, emscripten's OpenAL over Web
// Audio in the browser. Each voice is one OpenAL source playing flat (no position, no
// distance), each clip one buffer made on its first use. On the desktop a loopback device
// (ALC_SOFT_loopback) mixes without a sound card, exactly as many samples as asked, so a
// recording of the same run is the same to the sample. Only one output exists at a time (it
// holds the current OpenAL context).
class OpenAlOutput : public AudioOutput {
 public:
  // The system's default device; null, with one info line logged, when there is none.
  static std::unique_ptr<OpenAlOutput> OpenDevice();
  // A stereo float loopback device at `rate` Hz; null with `error` when it cannot be made.
  static std::unique_ptr<OpenAlOutput> OpenLoopback(int rate, std::string& error);
  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  // Loopback only: mixes the next `frames` sample frames and appends them to `out`
  // (interleaved left, right).
  void Render(int frames, std::vector<float>& out);

  // A clip started on a loopback output, at the mix's frame when it was started.
  struct Started {
    int64_t frame;
    std::string clip;
  };
  const std::vector<Started>& Starts() const { return starts_; }

  Voice OpenVoice() override;
  void CloseVoice(Voice v) override;
  void Start(Voice v, const AudioClip& clip, bool loop, float gain) override;
  void Stop(Voice v) override;
  void SetPaused(Voice v, bool paused) override;
  void SetGain(Voice v, float gain) override;
  bool Busy(Voice v) const override;

 private:
  OpenAlOutput() = default;
  unsigned Source(Voice v) const;
  unsigned Buffer(const AudioClip& clip);

  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  bool loopback_ = false;
  int64_t rendered_ = 0;
  void (*render_)(ALCdevice_struct*, void*, int) = nullptr;
  std::vector<unsigned> sources_;  // by voice; 0 once closed
  std::map<std::string, unsigned> buffers_;
  std::vector<Started> starts_;
};

}  // namespace islet::client

namespace islet::client {

// Makes an output the current one for its lifetime (none when null) and clears it before
// destroying it, so no source plays into a closed device. Declare it before the game session
// it serves: the session goes first.
class CurrentOutput {
 public:
  explicit CurrentOutput(std::unique_ptr<OpenAlOutput> output) : output_(std::move(output)) {
    AudioOutput::SetCurrent(output_.get());
  }
  ~CurrentOutput() { AudioOutput::SetCurrent(nullptr); }
  CurrentOutput(const CurrentOutput&) = delete;
  CurrentOutput& operator=(const CurrentOutput&) = delete;
  OpenAlOutput* Get() const { return output_.get(); }

 private:
  std::unique_ptr<OpenAlOutput> output_;
};

}  // namespace islet::client
