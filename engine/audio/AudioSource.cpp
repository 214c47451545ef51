/*
 * Plays clips over a pool of voices borrowed from the current output. Playing and control calls
 * pass through Ready, which opens the pool when the output has changed, and both Play and
 * PlayOneShot end in StartOn. Settings are stored even with no output, so they apply once one
 * appears.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"

namespace islet {

// The output, voices and start counter are left at their defaults: with copied ids, two sources
// would close the same voices. The copy opens its own on first use.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentBase<AudioSource>(o), clip(o.clip), loop(o.loop), volume(o.volume), voiceCount(o.voiceCount),
      paused_(o.paused_), mute_(o.mute_) {}

AudioSource::~AudioSource() { Release(); }

void AudioSource::Load(const nlohmann::json& props) {
  clip = props.value("clip", clip);
  loop = props.value("loop", loop);
  volume = props.value("volume", volume);
  voiceCount = std::max(1, props.value("voices", voiceCount));
}

void AudioSource::Release() {
  // An output that was replaced took its voices with it.
  if (output_ && output_ == AudioOutput::Current())
    for (auto& v : voices_) output_->CloseVoice(v.id);
  voices_.clear();
  output_ = nullptr;
}

bool AudioSource::Ready() {
  AudioOutput* out = AudioOutput::Current();
  // Old ids mean nothing to a new output, so they are dropped without being closed. Since output_
  // is set even when no voice opens, a failed opening is not tried again until the output changes.
  if (out != output_) {
    voices_.clear();
    output_ = out;
    if (!out) return false;
    for (int i = 0; i < voiceCount; ++i) {
      AudioOutput::Voice id = out->OpenVoice();
      // A smaller pool still works: if 4 are wanted and 2 open, sounds share the 2.
      if (id < 0) break;
      voices_.push_back({id, 1, 0});
    }
  }
  return output_ && !voices_.empty();
}

void AudioSource::StartOn(VoiceState& v, const AudioClip& c, bool looped, float gain) {
  // The sound's own gain is kept apart from the volume so ApplyGain can recompute it: gain 0.8 at
  // volume 0.5 plays at 0.4, and at 0.8 once the volume is 1.
  v.gain = gain;
  v.started = ++starts_;
  output_->Start(v.id, c, looped, Effective(gain));
  // Reached by Play alone, as PlayOneShot returns early while paused; the sound waits for
  // SetPaused(false).
  if (paused_) output_->SetPaused(v.id, true);
}

void AudioSource::Play() {
  if (!Ready()) return;
  const AudioClip* c = AudioClip::Load(clip);
  if (!c) return;
  StartOn(voices_.front(), *c, loop, 1);
}

void AudioSource::PlayOneShot(std::string_view clipPath, float gain) {
  if (paused_ || !Ready()) return;
  const AudioClip* c = AudioClip::Load(clipPath);
  if (!c) return;
  auto free = std::find_if(voices_.begin(), voices_.end(), [&](const VoiceState& v) { return !output_->Busy(v.id); });
  // With all voices busy the lowest start number gives way: of 5, 3 and 4, the voice numbered 3 is
  // restarted.
  if (free == voices_.end())
    free = std::min_element(voices_.begin(), voices_.end(),
                            [](const VoiceState& a, const VoiceState& b) { return a.started < b.started; });
  StartOn(*free, *c, false, gain);
}

void AudioSource::Stop() {
  if (!Ready()) return;
  for (auto& v : voices_) output_->Stop(v.id);
}

void AudioSource::SetPaused(bool paused) {
  paused_ = paused;
  if (!Ready()) return;
  for (auto& v : voices_) output_->SetPaused(v.id, paused);
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.f, 1.f);
  ApplyGain();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioSource::ApplyGain() {
  if (!Ready()) return;
  for (auto& voice : voices_) output_->SetGain(voice.id, Effective(voice.gain));
}

bool AudioSource::IsPlaying() const {
  // Does not call Ready, so asking never opens voices, and ids of a replaced output are not
  // queried.
  if (!output_ || output_ != AudioOutput::Current()) return false;
  return std::any_of(voices_.begin(), voices_.end(), [&](const VoiceState& v) { return output_->Busy(v.id); });
}

ISLET_REGISTER_COMPONENT(AudioSource);

}  // namespace islet
