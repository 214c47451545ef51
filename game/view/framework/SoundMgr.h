#pragma once
#include <map>
#include <string>
#include <string_view>

#include "game/model/framework/SingletonMonoBehavior.h"

namespace islet {

class AudioSource;

// The sound manager on the boot node. At start it makes its two sources, "musicBg" (the
// music, one looping voice) and "soundGo" (the effects, a small pool of voices so that effects
// overlap), applies the player's settings and starts the play music. The game's cues
// (SoundCues) ask it for effects by name; it keeps each effect to a few starts a second, so
// that a crew at work never roars. Losing focus pauses the music and silences the effects;
// quitting stops both. Without an audio output (the simulator, the tests) it plays and loads
// nothing.
//
// Mix: an effect file peaks at 0.30 of full scale and a music file at 0.40; with the gains
// below, a full pool of effects over the music stays under -1 dBFS.
class SoundMgr : public ComponentBase<SoundMgr, SingletonMonoBehavior<SoundMgr>> {
 public:
  static constexpr const char* kTypeName = "SoundMgr";
  static constexpr int kEffectVoices = 4;
  static constexpr float kEffectGain = 0.6f;
  static constexpr float kMusicGain = 0.15f;
  // The same effect starts at most once in this many seconds.
  static constexpr double kEffectGap = 0.25;
  static constexpr const char* kPlayMusic = "music_loop";
  static constexpr const char* kEndMusic = "music_end";

  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;

  // Plays the effect of that name (SoundCatalog) unless effects are off or the same effect
  // started less than kEffectGap ago.
  void PlayEffect(std::string_view name);
  // The same, when a sound manager exists; nothing otherwise.
  static void Cue(std::string_view name);
  // Plays that music from its start (looping or once); with music off it waits silently and
  // starts when music is switched on.
  void PlayMusic(std::string_view name, bool loop);
  // Applies the stored settings to both sources at once.
  void ApplySettings();

 private:
  void EnsureSources();

  AudioSource* music_ = nullptr;
  AudioSource* effects_ = nullptr;
  std::string musicName_ = kPlayMusic;
  bool musicLoop_ = true;
  bool musicStarted_ = false;
  std::map<std::string, double, std::less<>> lastStart_;
};

}  // namespace islet
