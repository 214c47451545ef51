#pragma once
#include <span>
#include <string>
#include <string_view>

namespace islet {

// What a sound is for, which bounds how long it may be.
enum class SoundKind { Interface, Action, Jingle, Music };

struct SoundDef {
  std::string_view name;  // the file content/Sound/<name>.ogg
  SoundKind kind;
};

// Every sound the game plays, by name. docs/sounds.md says which event plays which; the
// content check and its test read this list, so a sound named here and missing from content/
// is found before anyone plays.
std::span<const SoundDef> SoundCatalog();
// The longest a sound of that kind may last, in seconds.
double MaxSoundSeconds(SoundKind kind);
// The resource path of the sound: "Sound/<name>.ogg".
std::string SoundPath(std::string_view name);

}  // namespace islet
