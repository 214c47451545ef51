#pragma once
#include <optional>
#include <string>
#include <vector>

namespace islet::client {

// A recorded mix: interleaved samples in -1..1.
struct WavData {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;
};

// Writes 16-bit PCM (samples beyond full scale are clipped, as a sound card would); false
// when the file cannot be written.
bool WriteWav(const std::string& path, const WavData& wav);
// Reads a 16-bit PCM file as WriteWav writes it; nothing when it is not one.
std::optional<WavData> ReadWav(const std::string& path);

}  // namespace islet::client
