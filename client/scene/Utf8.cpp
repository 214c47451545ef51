/*
 * Decodes one code point a call; the lead byte sets the length, and pos must be below text.size().
 */
#include "client/scene/Utf8.h"

namespace islet::client {

uint32_t NextCodepoint(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // Skipping one byte lets the next call retry from the following byte.
  if (extra < 0 || pos + static_cast<size_t>(extra) >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  // E2 82 AC: mask 0x0F leaves 2, then 0x82, then 0x20AC.
  uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char c = byte(pos + static_cast<size_t>(i));
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  pos += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace islet::client
