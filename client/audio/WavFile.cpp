/*
 * Saves a float mix as 16-bit PCM and loads it back, both sides relying on one fixed 44-byte
 * header. WriteWav builds the whole file in memory with the little-endian Put helpers and writes
 * it in one go; ReadWav picks the fields out at fixed offsets with the Get helpers, so a file with
 * another chunk before its data is refused.
 */
#include "client/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace islet::client {
namespace {

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
uint32_t Get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  // Without the unsigned cast a byte of 0x80 or more could sign-extend and set the higher bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}
uint16_t Get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::string& path, const WavData& wav) {
  uint32_t bytes = static_cast<uint32_t>(wav.samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  Put32(out, 36 + bytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(wav.channels));
  Put32(out, static_cast<uint32_t>(wav.rate));
  Put32(out, static_cast<uint32_t>(wav.rate * wav.channels * 2));
  Put16(out, static_cast<uint16_t>(wav.channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, bytes);
  for (float f : wav.samples) {
    // Clamping first keeps the value within 16 bits: 1.5 gives 32767 and -1 gives -32767, so
    // -32768 is not written.
    long v = std::lround(std::clamp(f, -1.f, 1.f) * 32767.f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file.flush());
}

std::optional<WavData> ReadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The size is tested first, so the fixed offsets are in range; a file that cannot be opened
  // reads as empty and ends here too.
  if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0 || Get16(s, 20) != 1 ||
      Get16(s, 34) != 16 || s.compare(36, 4, "data") != 0)
    return std::nullopt;
  WavData wav;
  wav.channels = Get16(s, 22);
  wav.rate = static_cast<int>(Get32(s, 24));
  // Takes the smaller of the declared and the present size, so a file cut short gives the samples
  // it still has; 7 bytes left make 3 samples.
  size_t n = std::min<size_t>(Get32(s, 40), s.size() - 44) / 2;
  wav.samples.resize(n);
  for (size_t i = 0; i < n; ++i) wav.samples[i] = static_cast<int16_t>(Get16(s, 44 + 2 * i)) / 32767.f;
  return wav;
}

}  // namespace islet::client
