#include "client/gl/TextLayout.h"
#include "client/scene/Utf8.h"

#include <algorithm>
#include <cmath>

namespace islet::client {
namespace {

// Chinese, Japanese and Korean characters and their punctuation: a line may break around each.
bool Ideographic(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Marks that close a phrase stay on the line of the character before them.
bool Closing(uint32_t cp) {
  switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF01: case 0xFF1F:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case '!': case '?': case ',': case '.': case ':': case ';':
    case ')':
      return true;
    default:
      return false;
  }
}

struct Glyph {
  size_t begin, end;  // bytes of the text
  uint32_t cp;
  float advance;
};

void TrimRight(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

void WrapParagraph(std::string_view text, int pixels, float width, TextAtlas& font, std::vector<std::string>& out) {
  std::vector<Glyph> glyphs;
  for (size_t pos = 0; pos < text.size();) {
    size_t begin = pos;
    uint32_t cp = NextCodepoint(text, pos);
    const TextAtlas::Glyph* g = font.Get(cp, pixels);
    glyphs.push_back({begin, pos, cp, g ? g->advance : 0});
  }
  size_t start = 0;  // the first glyph of the line under way
  while (start < glyphs.size()) {
    float pen = 0;
    size_t end = start, lastBreak = start;  // a break before glyph lastBreak
    for (; end < glyphs.size(); ++end) {
      const Glyph& g = glyphs[end];
      if (end > start && !Closing(g.cp) &&
          (glyphs[end - 1].cp == ' ' || Ideographic(g.cp) || Ideographic(glyphs[end - 1].cp)))
        lastBreak = end;
      if (width > 0 && end > start && g.cp != ' ' && pen + g.advance > width) break;
      pen += g.advance;
    }
    size_t cut = end == glyphs.size() ? end : lastBreak > start ? lastBreak : end;
    std::string line(text.substr(glyphs[start].begin, glyphs[cut - 1].end - glyphs[start].begin));
    TrimRight(line);
    out.push_back(std::move(line));
    start = cut;
    while (start < glyphs.size() && glyphs[start].cp == ' ') ++start;
  }
  if (glyphs.empty()) out.emplace_back();
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int pixels, float width, TextAtlas& font) {
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    size_t end = text.find('\n', start);
    WrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), pixels, width,
                  font, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

TextLayout TextLayout::Of(const UiItem& item, TextAtlas& font) {
  TextLayout t;
  t.pixels = std::max(1, static_cast<int>(std::lround(item.fontPixels)));
  ScreenRect box = item.Bounds();
  // A rectangle of no width (a label sized by its parent's button) lays its text out unbroken.
  float width = box.x1 - box.x0;
  t.lineHeight = font.LineHeight(t.pixels);
  const float ascent = font.Ascent(t.pixels);
  auto texts = WrapText(item.text, t.pixels, width > 1 ? width : 0, font);
  // The block of lines is centred in the rectangle; the ascent-to-descent span of the font
  // sits centred on each line.
  float top = (box.y0 + box.y1) * 0.5f + t.lineHeight * static_cast<float>(texts.size()) * 0.5f;
  t.ink = {box.x1, top - t.lineHeight * static_cast<float>(texts.size()), box.x0, top};
  for (size_t i = 0; i < texts.size(); ++i) {
    Line line;
    line.width = font.Advance(texts[i], t.pixels);
    float pen = item.align == TextAlign::Left    ? box.x0
                : item.align == TextAlign::Right ? box.x1 - line.width
                                                 : (box.x0 + box.x1 - line.width) * 0.5f;
    line.pen = std::round(pen);
    line.baseline = std::round(top - ascent - t.lineHeight * static_cast<float>(i));
    line.text = std::move(texts[i]);
    if (line.width > 0) {
      t.ink.x0 = std::min(t.ink.x0, line.pen);
      t.ink.x1 = std::max(t.ink.x1, line.pen + line.width);
    }
    t.lines.push_back(std::move(line));
  }
  if (t.ink.x1 < t.ink.x0) t.ink.x0 = t.ink.x1 = (box.x0 + box.x1) * 0.5f;
  return t;
}

}  // namespace islet::client
