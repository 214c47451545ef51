#pragma once
#include <optional>
#include <string>
#include <vector>

namespace islet::client {

// The CJK-capable font the texts are drawn with: the file named by $ISLET_FONT, else the first
// of the Debian fonts that is installed (fonts-noto-cjk, fonts-wqy-microhei).
struct FontFile {
  std::string path;
  std::vector<unsigned char> data;

  // The font's bytes, or nothing with `error` saying what is missing and which package to
  // install.
  static std::optional<FontFile> Load(std::string& error);
};

}  // namespace islet::client
