#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace islet {

// A sound emitter on a node: its own clip (Play) and any number of one-shot clips
// (PlayOneShot) over a pool of `voiceCount` voices, so that sounds overlap up to that many.
// Everything goes to the current AudioOutput; without one the source does nothing and loads
// nothing. Volume, mute and pause apply at once to what plays. A copy (a template's instance)
// takes the settings, never the voices.
class AudioSource : public ComponentBase<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() override;
  void Load(const nlohmann::json& props) override;

  // Plays `clip` from its start on the first voice (looping when `loop`); nothing when the
  // clip cannot be loaded.
  void Play();
  // Plays the clip at that resource path once on a free voice, else on the one started
  // longest ago; `gain` scales the volume for this sound only. Nothing while paused.
  void PlayOneShot(std::string_view clipPath, float gain = 1);
  // Stops every voice.
  void Stop();
  // Pauses (and later resumes) every voice where it is.
  void SetPaused(bool paused);
  void SetVolume(float v);
  void SetMute(bool mute);
  // Whether any voice is playing or paused.
  bool IsPlaying() const;

  std::string clip;  // resource path, "Sound/music_loop.ogg"
  bool loop = false;
  float volume = 1;
  int voiceCount = 1;

 private:
  struct VoiceState {
    AudioOutput::Voice id = -1;
    float gain = 1;  // the one-shot's own gain
    uint64_t started = 0;
  };
  // Opens the voices on the current output (once per output); false without one.
  bool Ready();
  void StartOn(VoiceState& v, const AudioClip& c, bool looped, float gain);
  float Effective(float gain) const { return mute_ ? 0.f : volume * gain; }
  // Sets every voice's gain again after the volume or the mute changed.
  void ApplyGain();
  void Release();

  AudioOutput* output_ = nullptr;  // the output `voices_` were opened on
  std::vector<VoiceState> voices_;
  uint64_t starts_ = 0;
  bool paused_ = false;
  bool mute_ = false;
};

}  // namespace islet
