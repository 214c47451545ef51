#pragma once
#include "engine/audio/AudioClip.h"

namespace islet {

// Where sound goes: the platform's mixer (the client's OpenAL device, or its loopback device
// when the mix is recorded). The engine plays through the current output; with none — the
// simulator, the tests, a screenshot — every source is silent and loads no clip. A voice is
// one playing channel; ids are the output's own and stay valid until closed.
class AudioOutput {
 public:
  using Voice = int;
  virtual ~AudioOutput() = default;

  // A new voice, or -1 when the output can make no more.
  virtual Voice OpenVoice() = 0;
  virtual void CloseVoice(Voice v) = 0;
  // Plays the clip from its start on the voice (stopping what it played), at the given gain.
  virtual void Start(Voice v, const AudioClip& clip, bool loop, float gain) = 0;
  virtual void Stop(Voice v) = 0;
  virtual void SetPaused(Voice v, bool paused) = 0;
  virtual void SetGain(Voice v, float gain) = 0;
  // Whether the voice is playing or paused (not stopped or finished).
  virtual bool Busy(Voice v) const = 0;

  // The output sources play through, or null. The caller keeps ownership and must clear it
  // (SetCurrent(nullptr)) before destroying the output.
  static AudioOutput* Current();
  static void SetCurrent(AudioOutput* output);
};

}  // namespace islet
