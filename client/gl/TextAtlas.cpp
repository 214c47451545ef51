/*
 * Rasterises glyphs on demand into one bitmap and hands out their metrics and texture coordinates.
 * Load picks a face and empties the atlas; Get then caches glyphs by codepoint and pixel size,
 * packing them left to right on shelves. When room runs out the atlas only marks itself full, and
 * the next BeginFrame empties it, so coordinates handed out earlier in a frame stay valid.
 */
#include "client/gl/TextAtlas.h"

#include <stb_truetype.h>

#include <cmath>
#include <cstring>

#include "client/scene/Utf8.h"

namespace islet::client {
namespace {

constexpr int kPadding = 1;

// Whether a collection face's family name ends with " SC" (UTF-16 big-endian in the name table).
bool IsSimplifiedChinese(const stbtt_fontinfo& info) {
  int length = 0;
  const char* name = stbtt_GetFontNameString(&info, &length, STBTT_PLATFORM_ID_MICROSOFT, STBTT_MS_EID_UNICODE_BMP,
                                             STBTT_MS_LANG_ENGLISH, 1);
  if (!name || length < 6) return false;
  // Big-endian puts the ASCII byte second in each pair: the ending 00 20 00 53 00 43 has its
  // letters 5, 3 and 1 bytes from the end.
  return name[length - 5] == ' ' && name[length - 3] == 'S' && name[length - 1] == 'C';
}

}  // namespace

struct TextAtlas::Font {
  stbtt_fontinfo info;
};

TextAtlas::TextAtlas() : bitmap_(static_cast<size_t>(kSize) * kSize, 0) {}
TextAtlas::~TextAtlas() = default;

bool TextAtlas::Load(std::vector<unsigned char> fontData) {
  // The font info points into these bytes, so data_ must not change while font_ is in use. A
  // failed load leaves no font: metrics are then 0 and Get returns null.
  data_ = std::move(fontData);
  font_.reset();
  int faces = stbtt_GetNumberOfFonts(data_.data());
  if (faces <= 0) return false;
  auto font = std::make_unique<Font>();
  bool found = false;
  for (int i = 0; i < faces && !found; ++i) {
    int offset = stbtt_GetFontOffsetForIndex(data_.data(), i);
    if (offset < 0 || !stbtt_InitFont(&font->info, data_.data(), offset)) continue;
    found = IsSimplifiedChinese(font->info);
  }
  // The loop may have left info set for a later face, so the fallback initialises the first one
  // afresh.
  if (!found && !stbtt_InitFont(&font->info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) return false;
  font_ = std::move(font);
  Reset();
  return true;
}

void TextAtlas::Reset() {
  std::fill(bitmap_.begin(), bitmap_.end(), 0);
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  full_ = false;
  dirty_ = true;
}

void TextAtlas::BeginFrame() {
  if (full_) Reset();
}

bool TextAtlas::Has(uint32_t codepoint) const {
  return font_ && stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint)) != 0;
}

float TextAtlas::Ascent(int pixels) const {
  if (!font_) return 0;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
  return static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(pixels));
}

float TextAtlas::LineHeight(int pixels) const {
  if (!font_) return 0;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
  // Descent is negative below the baseline, hence the minus. With ascent 800, descent -200 and gap
  // 100, 20 pixels scale by 0.02, giving a line of 22.
  return static_cast<float>(ascent - descent + gap) * stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(pixels));
}

const TextAtlas::Glyph* TextAtlas::Get(uint32_t codepoint, int pixels) {
  if (!font_) return nullptr;
  auto key = std::make_pair(codepoint, pixels);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (full_) return nullptr;
  const stbtt_fontinfo& info = font_->info;
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixels));
  int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  Glyph g;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
  g.advance = static_cast<float>(advance) * scale;
  stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
  int w = g.x1 - g.x0, h = g.y1 - g.y0;
  // Blank glyphs such as a space take no room but are still cached for their advance.
  if (w > 0 && h > 0) {
    // Starts a new shelf below the tallest glyph of this one. A 10 by 12 glyph at the origin moves
    // shelfX_ to 11; the next shelf would start at row 13.
    if (shelfX_ + w + kPadding > kSize) {
      shelfX_ = 0;
      shelfY_ += shelfHeight_ + kPadding;
      shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize || w + kPadding > kSize) {
      full_ = true;
      return nullptr;
    }
    unsigned char* at = bitmap_.data() + static_cast<size_t>(shelfY_) * kSize + shelfX_;
    stbtt_MakeGlyphBitmap(&info, at, w, h, kSize, scale, scale, glyph);
    const float texel = 1.0f / kSize;
    g.u0 = static_cast<float>(shelfX_) * texel;
    g.v0 = static_cast<float>(shelfY_) * texel;
    g.u1 = static_cast<float>(shelfX_ + w) * texel;
    g.v1 = static_cast<float>(shelfY_ + h) * texel;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    dirty_ = true;
  }
  return &glyphs_.emplace(key, g).first->second;
}

float TextAtlas::Advance(std::string_view utf8, int pixels) {
  float total = 0;
  // Measuring goes through Get, so it rasterises new glyphs and can fill the atlas. A glyph that
  // Get cannot supply adds no width.
  for (size_t pos = 0; pos < utf8.size();)
    if (const Glyph* g = Get(NextCodepoint(utf8, pos), pixels)) total += g->advance;
  return total;
}


}  // namespace islet::client
