/*
 * Checks how text is wrapped to a width and placed in a rectangle, measured with a real font. The
 * fixture loads that font into a fresh atlas for each test, and the expected widths come from the
 * same atlas, so no glyph size is written down here.
 */
#include <gtest/gtest.h>

#include "client/gl/FontFile.h"
#include "client/gl/TextAtlas.h"
#include "client/gl/TextLayout.h"

namespace islet::test {
namespace {

using client::TextAtlas;
using client::TextLayout;
using client::WrapText;

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test measures with an atlas that
  // has no font.
  void SetUp() override {
    std::string error;
    auto font = client::FontFile::Load(error);
    ASSERT_TRUE(font) << error;
    ASSERT_TRUE(atlas.Load(std::move(font->data)));
  }
  TextAtlas atlas;
  static constexpr int kPx = 16;
};

// Latin text breaks between words, Chinese between characters but never before a closing
// mark; every line fits and nothing is lost.
TEST_F(TextLayoutTest, LinesBreakByWordOrByCharacterAndEveryLineFits) {
  // `fits` sets the line width, `secondStart` is only a prefix of line two, and `joint` is what
  // wrapping drops at a break: a space in English, nothing in Chinese.
  struct Case {
    std::string text, fits, first, secondStart, joint;
  } cases[] = {
      {"Fell whole trees; each level cuts more wood per blow.", "Fell whole trees;", "Fell whole trees;", "each", " "},
      // "；" would start the second line: it stays with the character before it.
      {"存放木材；每升一级容量更大。", "存放木材", "存放木", "材；", ""},
  };
  for (const Case& c : cases) {
    // The extra pixel keeps `fits` itself from overflowing. Four Chinese characters fit, yet line
    // one holds three, as the fourth moves down with the mark.
    const float width = atlas.Advance(c.fits, kPx) + 1;
    auto lines = WrapText(c.text, kPx, width, atlas);
    ASSERT_GE(lines.size(), 3u) << c.text;
    EXPECT_EQ(lines[0], c.first);
    EXPECT_EQ(lines[1].substr(0, c.secondStart.size()), c.secondStart);
    std::string joined;
    for (const auto& l : lines) {
      EXPECT_LE(atlas.Advance(l, kPx), width) << l;
      EXPECT_NE(l.front(), ' ');
      EXPECT_NE(l.back(), ' ');
      joined += (joined.empty() ? "" : c.joint) + l;
    }
    EXPECT_EQ(joined, c.text);
  }
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineIsBrokenAndLineBreaksAreKept) {
  // Width 0 sets no limit: only the newline breaks the text.
  auto lines = WrapText("Forging\nfactory", kPx, 0, atlas);
  EXPECT_EQ(lines, (std::vector<std::string>{"Forging", "factory"}));
  float narrow = atlas.Advance("Forg", kPx) + 1;
  lines = WrapText("Forging", kPx, narrow, atlas);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0] + lines[1], "Forging");
}

TEST_F(TextLayoutTest, TheLinesAreCentredInTheRectangleAndAligned) {
  client::UiItem item;
  item.kind = client::UiItemKind::Text;
  item.text = "Shelter and food store; every new level finds another castaway.";
  item.fontPixels = kPx;
  // The rectangle spans x 10 to 130 and y 100 to 200, so its centre is (70, 150).
  item.corners[0] = {10, 100};
  item.corners[1] = {10, 200};
  item.corners[2] = {130, 200};
  item.corners[3] = {130, 100};
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    item.align = align;
    TextLayout t = TextLayout::Of(item, atlas);
    ASSERT_GT(t.lines.size(), 1u);
    EXPECT_GE(t.ink.x0, 10);
    EXPECT_LE(t.ink.x1, 130);
    EXPECT_NEAR((t.ink.y0 + t.ink.y1) / 2, 150, 1);
    for (const auto& l : t.lines) {
      if (align == TextAlign::Left) {
        EXPECT_EQ(l.pen, 10);
      } else if (align == TextAlign::Right) {
        EXPECT_NEAR(l.pen + l.width, 130, 1);
      } else {
        EXPECT_NEAR(l.pen + l.width / 2, 70, 1);
      }
    }
  }
}

}  // namespace
}  // namespace islet::test
