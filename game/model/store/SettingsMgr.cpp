/*
 * Stores each switch through LocalSave as 1 or 0; another integer reads as off, while a value of
 * another kind reads as on.
 */
#include "game/model/store/SettingsMgr.h"

#include "game/model/store/LocalSave.h"

namespace islet {

bool SettingsMgr::OpenMusic() const { return LocalSave::GetBool(MUSIC_KEY, true); }

void SettingsMgr::SetOpenMusic(bool on) { LocalSave::SetBool(MUSIC_KEY, on); }

bool SettingsMgr::OpenVirate() const { return LocalSave::GetBool(VIRATE_KEY, true); }

void SettingsMgr::SetOpenVirate(bool on) { LocalSave::SetBool(VIRATE_KEY, on); }

}  // namespace islet
