/*
 * Checks how UiStrings turns an id into the text drawn for it, using the "strings" fixture tables
 * instead of the shipped ones. Each test loads a table by language, then looks ids up with Find,
 * which can report a miss, or Drawn, which falls back to the id itself. Language listing, locale
 * mapping and refused loads are covered too.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/UiStrings.h"
#include "support/ScopedContentRoot.h"

namespace islet::test {
namespace {

class UiStringsTest : public ::testing::Test {
 protected:
  ScopedContentRoot root{ScopedContentRoot::Fixture("strings")};
  // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value; after a
  // failed load the test goes on with that table.
  UiStrings Table(const char* lang) {
    UiStrings s;
    std::string error;
    EXPECT_TRUE(s.Load(lang, error)) << error;
    return s;
  }
};

TEST_F(UiStringsTest, IdsAreDrawnThroughEntriesPatternsAndFigures) {
  UiStrings en = Table("en");
  struct Case {
    const char* id;
    const char* drawn;
  } cases[] = {
      {"Build", "Build"},
      {"需要: Land Lv4", "Needs Land Lv4"},  // a pattern whose parts are looked up too
      {"Lv:03", "Lv 03"},
      {"Lv:Max", "Top level"},              // an entry wins over a pattern
      {"7 of Land", "Land holds 7"},        // holes may be drawn in another order
      {"12/40", "12/40"},
      {"+3", "+3"},
      {"01:30", "01:30"},
  };
  for (const Case& c : cases) {
    auto found = en.Find(c.id);
    ASSERT_TRUE(found) << c.id;
    EXPECT_EQ(*found, c.drawn) << c.id;
  }
  UiStrings zh = Table("zh");
  // The parts are looked up on their own as well: Land becomes 土地 and Lv4 becomes 等级4 inside the
  // pattern.
  EXPECT_EQ(zh.Drawn("需要: Land Lv4"), "需要: 土地 等级4");
}

TEST_F(UiStringsTest, AMissingIdIsNotFoundAndDrawsItself) {
  UiStrings zh = Table("zh");
  for (const char* id : {"Tent", "需要: Tent Lv1", "Lv:02", "需要:  Lv"}) {
    EXPECT_FALSE(zh.Find(id)) << id;
  }
  EXPECT_EQ(zh.Drawn("Tent"), "Tent");
  EXPECT_FALSE(UiStrings::FiguresOnly("X"));
  EXPECT_TRUE(UiStrings::FiguresOnly("!"));
}

TEST_F(UiStringsTest, LanguagesComeFromTheTablesAndLocalesFallBackToEnglish) {
  // The list includes "bad", a table that Load refuses, so being listed does not mean a language
  // can be loaded.
  EXPECT_EQ(UiStrings::Languages(), (std::vector<std::string>{"bad", "en", "zh"}));
  EXPECT_EQ(UiStrings::LanguageOfLocale("zh_CN.UTF-8"), "zh");
  EXPECT_EQ(UiStrings::LanguageOfLocale("zh-TW"), "zh");
  EXPECT_EQ(UiStrings::LanguageOfLocale("fr_FR"), "en");
  EXPECT_EQ(UiStrings::LanguageOfLocale("C"), "en");
  EXPECT_EQ(UiStrings::LanguageOfLocale(""), "en");
}

TEST_F(UiStringsTest, ABadTableOrNameIsRefusedAndTheOldTableKept) {
  UiStrings s = Table("zh");
  std::string error;
  for (const char* lang : {"bad", "fr", "../strings/zh", ""}) {
    EXPECT_FALSE(s.Load(lang, error)) << lang;
    EXPECT_FALSE(error.empty());
  }
  // Four refused loads have run on the same object by now, and both its language and its entries
  // must still be those of "zh".
  EXPECT_EQ(s.Language(), "zh");
  EXPECT_EQ(s.Drawn("Build"), "建造");
}

}  // namespace
}  // namespace islet::test
