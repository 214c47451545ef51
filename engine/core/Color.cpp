/*
 * Parses hex colour strings into float channels, either reporting failure as an empty optional or
 * logging it and returning a fallback.
 */
#include "engine/core/Color.h"

#include "engine/core/Log.h"

namespace islet {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1, which a six-digit colour keeps.
  float ch[4] = {0, 0, 0, 1};
  // Three passes for 7 characters, four for 9. In "#FFFFFF66" the last pair is 6 * 16 + 6 = 102,
  // giving an alpha of 0.4.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

Color Color::FromHexOr(std::string_view text, Color fallback) {
  if (auto c = FromHex(text)) return *c;
  Log::Warning("bad colour \"" + std::string(text) + "\"");
  return fallback;
}

}  // namespace islet
