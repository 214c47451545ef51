/*
 * Loads each sound in the catalog from its file and returns one line for each that fails to load
 * or has a length out of range.
 */
#include "app/SoundCheck.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "game/view/framework/SoundCatalog.h"

namespace islet::app {

std::vector<std::string> CheckSounds() {
  constexpr double kShortest = 0.05;
  std::vector<std::string> problems;
  for (const SoundDef& s : SoundCatalog()) {
    std::string path = SoundPath(s.name);
    std::string error;
    auto clip = AudioClip::LoadUncached(path, error);
    if (!clip) {
      problems.push_back(fmt::format("{0}: {1}", path, error));
      continue;
    }
    double seconds = clip->Seconds(), limit = MaxSoundSeconds(s.kind);
    // Both limits are themselves allowed: 0.05 s passes, 0.049 s is listed.
    if (seconds < kShortest || seconds > limit)
      problems.push_back(fmt::format("{0}: lasts {1:.3f} s, not {2} to {3} s", path, seconds, kShortest, limit));
  }
  return problems;
}

}  // namespace islet::app
