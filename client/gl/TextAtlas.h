#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace islet::client {

// Glyphs of one font rasterised on demand into a single-channel bitmap (coverage 0..255),
// shelf-packed, keyed by code point and pixel size. The renderer uploads the bitmap whenever
// Dirty says it changed. When it is full, glyphs not yet in it are skipped for the frame and
// the next BeginFrame starts the bitmap afresh.
class TextAtlas {
 public:
  static constexpr int kSize = 2048;

  struct Glyph {
    // The bitmap's box relative to the pen on the baseline, pixels, y down (as rasterised).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
  };

  TextAtlas();
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // Takes the font file's bytes (a collection picks its Simplified Chinese face when it has
  // one). False when they are not a font.
  bool Load(std::vector<unsigned char> fontData);

  void BeginFrame();
  // The glyph, rasterised on first use; null when the atlas is full.
  const Glyph* Get(uint32_t codepoint, int pixels);
  // Whether the font has an outline for the code point (not the "missing" box).
  bool Has(uint32_t codepoint) const;
  float Ascent(int pixels) const;
  float LineHeight(int pixels) const;
  float Advance(std::string_view utf8, int pixels);

  const std::vector<unsigned char>& Bitmap() const { return bitmap_; }
  bool Dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

 private:
  struct Font;
  void Reset();

  std::vector<unsigned char> data_;
  std::unique_ptr<Font> font_;
  std::vector<unsigned char> bitmap_;
  std::map<std::pair<uint32_t, int>, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool full_ = false;
  bool dirty_ = true;
};

}  // namespace islet::client
