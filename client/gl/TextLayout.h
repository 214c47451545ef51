#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "client/gl/TextAtlas.h"
#include "client/scene/DrawList.h"

namespace islet::client {

// How a text item's words sit in its rectangle: lines broken to the rectangle's width (between
// words in Latin scripts, between any two characters in Chinese, never before a closing
// punctuation mark; a word wider than the line is broken between its letters), the block
// centred vertically, each line aligned as the item says. The renderer draws these lines and
// the UI check measures them, so both see the same text.
struct TextLayout {
  struct Line {
    std::string text;
    float pen = 0;       // where the first glyph's pen starts, screen pixels
    float baseline = 0;  // screen pixels, origin bottom left
    float width = 0;
  };
  int pixels = 0;
  float lineHeight = 0;
  std::vector<Line> lines;
  // The box the lines fill: as wide as the widest line, as high as the lines' spans.
  ScreenRect ink;

  static TextLayout Of(const UiItem& item, TextAtlas& font);
};

// The lines of `text` at `pixels` no wider than `width` (any width when it is not positive).
std::vector<std::string> WrapText(std::string_view text, int pixels, float width, TextAtlas& font);

}  // namespace islet::client
