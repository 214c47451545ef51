/*
 * Checks that app::CheckPictures() names each sprite it cannot draw with the reason, on a fixture
 * tree, and finds none in the shipped content.
 */
#include <gtest/gtest.h>

#include "app/PictureCheck.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet::test {
namespace {

class PictureCheckTest : public EngineTest {};

TEST_F(PictureCheckTest, NamesEverySpriteWhosePictureCannotBeDrawnAndWhy) {
  ScopedContentRoot root(ScopedContentRoot::Fixture("skin"));
  std::vector<std::string> missing = app::CheckPictures();
  // An ASSERT, because the lines below index both entries and would read past a shorter list.
  ASSERT_EQ(missing.size(), 2u) << ::testing::PrintToString(missing);
  EXPECT_EQ(missing[0], "Atlas/UI sprite Ghost: picture Gone/Ghost not drawn (Atlas/Gone.json is missing or unreadable)");
  EXPECT_EQ(missing[1], "Atlas/UI sprite Lost: picture NoPng/Icon not drawn (Atlas/NoPng.png is missing)");
}

TEST_F(PictureCheckTest, TheShippedContentDrawsEveryPicture) {
  EXPECT_EQ(app::CheckPictures(), std::vector<std::string>{});
}

}  // namespace
}  // namespace islet::test
