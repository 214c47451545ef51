/*
 * Holds the fixed table of sound names and their kinds, and supplies the length limit of a kind
 * and the resource path of a name.
 */
#include "game/view/framework/SoundCatalog.h"

namespace islet {
namespace {

constexpr SoundDef kSounds[] = {
    {"ui_tap", SoundKind::Interface},     {"ui_open", SoundKind::Interface},
    {"ui_close", SoundKind::Interface},   {"icon", SoundKind::Interface},
    {"claim", SoundKind::Action},         {"chop", SoundKind::Action},
    {"pick", SoundKind::Action},          {"dig", SoundKind::Action},
    {"fish", SoundKind::Action},          {"fruit", SoundKind::Action},
    {"farm", SoundKind::Action},          {"deliver", SoundKind::Action},
    {"hammer", SoundKind::Action},        {"forge", SoundKind::Action},
    {"fill_dig", SoundKind::Action},      {"rescue", SoundKind::Action},
    {"offer_show", SoundKind::Action},    {"offer_reward", SoundKind::Action},
    {"complete", SoundKind::Jingle},      {"level_up", SoundKind::Jingle},
    {"area_rise", SoundKind::Jingle},     {"boat_stage", SoundKind::Jingle},
    {"music_loop", SoundKind::Music},     {"music_end", SoundKind::Music},
};

}  // namespace

// The span views a constant table with static lifetime, so callers may keep it for the whole run.
std::span<const SoundDef> SoundCatalog() { return kSounds; }

double MaxSoundSeconds(SoundKind kind) {
  switch (kind) {
    case SoundKind::Interface: return 0.3;
    case SoundKind::Action: return 1.0;
    case SoundKind::Jingle: return 2.5;
    case SoundKind::Music: return 60.0;
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new kind has no limit.
  return 0;
}

// The name is not checked against the table; "ui_tap" gives "Sound/ui_tap.ogg".
std::string SoundPath(std::string_view name) { return "Sound/" + std::string(name) + ".ogg"; }

}  // namespace islet
