/*
 * Reads and writes each sound setting straight through LocalSave and keeps no copy of its own.
 */
#include "game/model/framework/SoundSettings.h"

#include <algorithm>

#include "game/model/store/LocalSave.h"

namespace islet {
namespace {

// Clamped on reading as well, so a stored value outside the range cannot reach the caller: 250
// reads as 100, -5 as 0.
int ReadVolume(const char* key) { return std::clamp(LocalSave::GetInt(key, 100), 0, 100); }

}  // namespace

bool SoundSettings::MusicOn() { return LocalSave::GetBool(MUSIC_ON_KEY, true); }
void SoundSettings::SetMusicOn(bool on) { LocalSave::SetBool(MUSIC_ON_KEY, on); }
bool SoundSettings::EffectsOn() { return LocalSave::GetBool(EFFECTS_ON_KEY, true); }
void SoundSettings::SetEffectsOn(bool on) { LocalSave::SetBool(EFFECTS_ON_KEY, on); }
int SoundSettings::MusicVolume() { return ReadVolume(MUSIC_VOLUME_KEY); }
// The limit is applied before storing, so a step up from 100 to 110 stores 100.
void SoundSettings::SetMusicVolume(int percent) { LocalSave::SetInt(MUSIC_VOLUME_KEY, std::clamp(percent, 0, 100)); }
int SoundSettings::EffectsVolume() { return ReadVolume(EFFECTS_VOLUME_KEY); }
void SoundSettings::SetEffectsVolume(int percent) {
  LocalSave::SetInt(EFFECTS_VOLUME_KEY, std::clamp(percent, 0, 100));
}

}  // namespace islet
