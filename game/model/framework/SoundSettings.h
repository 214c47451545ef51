#pragma once

namespace islet {

// The player's sound choices: music and effects each on or off, with a volume in percent.
// A key is written only when the player changes that setting, so a game that never opened
// the settings stores none of them (and reads the defaults: on, 100).
class SoundSettings {
 public:
  static constexpr const char* MUSIC_ON_KEY = "SoundMusicOn";
  static constexpr const char* EFFECTS_ON_KEY = "SoundEffectsOn";
  static constexpr const char* MUSIC_VOLUME_KEY = "SoundMusicVolume";
  static constexpr const char* EFFECTS_VOLUME_KEY = "SoundEffectsVolume";
  static constexpr int kVolumeStep = 10;

  static bool MusicOn();
  static void SetMusicOn(bool on);
  static bool EffectsOn();
  static void SetEffectsOn(bool on);
  // 0..100.
  static int MusicVolume();
  static void SetMusicVolume(int percent);
  static int EffectsVolume();
  static void SetEffectsVolume(int percent);
};

}  // namespace islet
