#pragma once
#include "game/model/framework/Singleton.h"

namespace islet {

// The player's music and vibration switches, read from and written to the store as they are
// used (both on unless switched off).
class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  static constexpr const char* MUSIC_KEY = "OpenMusic";
  static constexpr const char* VIRATE_KEY = "OpenVirate";

  // Nothing to prepare: every read goes to the store.
  void Init() {}

  bool OpenMusic() const;
  void SetOpenMusic(bool on);
  bool OpenVirate() const;
  void SetOpenVirate(bool on);
};

}  // namespace islet
