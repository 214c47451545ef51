#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace islet {

// A decoded sound: 16-bit samples, interleaved when it has more than one channel. Clips are
// loaded once per content root and live in the asset cache until the singleton registry is
// reset; outputs copy the samples into their own buffers.
struct AudioClip {
  std::string path;  // the resource path it was loaded from ("Sound/chop.ogg")
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  double Seconds() const;

  // Decodes an Ogg Vorbis stream. Nothing, with `error` saying why, when the bytes are not
  // one, or it holds no sample.
  static std::optional<AudioClip> Decode(std::string_view bytes, std::string& error);
  // The clip at that resource path under the content root, decoded on first use. Null when
  // the file is missing or cannot be decoded; the first such call for a path logs one warning
  // naming it, later ones are quiet, so a broken sound is skipped and the game plays on.
  static const AudioClip* Load(std::string_view resourcePath);
  // Decodes the file at that resource path without caching or logging: the content check's
  // reading. Nothing, with `error`, as Decode, or when the file is missing.
  static std::optional<AudioClip> LoadUncached(std::string_view resourcePath, std::string& error);
};

}  // namespace islet
