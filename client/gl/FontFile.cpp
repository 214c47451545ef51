/*
 * Reads a whole font file into memory and keeps its path beside the bytes. Load looks at the
 * environment variable first, then walks a fixed list in order, so the first readable entry wins.
 */
#include "client/gl/FontFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace islet::client {
namespace {

constexpr const char* kCandidates[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};
constexpr const char* kPackageHint = "install the Debian package fonts-noto-cjk (apt-get install fonts-noto-cjk)";

std::optional<std::vector<unsigned char>> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file counts as unreadable, so a returned font holds at least one byte.
  if (data.empty()) return std::nullopt;
  return data;
}

}  // namespace

std::optional<FontFile> FontFile::Load(std::string& error) {
  // An empty variable counts as unset. A named file that cannot be read ends the search, without
  // falling back to the list.
  if (const char* chosen = std::getenv("ISLET_FONT"); chosen && *chosen) {
    if (auto data = ReadAll(chosen)) return FontFile{chosen, std::move(*data)};
    error = std::string("cannot read the font ") + chosen + " named by ISLET_FONT; " + kPackageHint;
    return std::nullopt;
  }
  std::string tried;
  for (const char* path : kCandidates) {
    if (auto data = ReadAll(path)) return FontFile{path, std::move(*data)};
    tried += tried.empty() ? path : std::string(", ") + path;
  }
  error = "no CJK font found (looked for " + tried + "); " + kPackageHint;
  return std::nullopt;
}

}  // namespace islet::client
