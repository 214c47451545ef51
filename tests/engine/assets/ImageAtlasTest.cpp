#include "engine/assets/ImageAtlas.h"

#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet {
namespace {

class ImageAtlasTest : public test::EngineTest {
 protected:
  test::ScopedContentRoot root_{test::ScopedContentRoot::Fixture("skin")};
};

TEST_F(ImageAtlasTest, RegionsAndBordersComeFromTheDescriptionAndBadEntriesAreSkipped) {
  LogCapture log;
  auto atlas = ImageAtlas::Load("Atlas/Mini");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->ImagePath(), "Atlas/Mini.png");
  EXPECT_EQ(atlas->Size(), Vector2(16, 8));
  auto frame = ImageAtlas::Find("Mini/Frame");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->atlas, atlas);
  EXPECT_EQ(frame->region.w, 8);
  EXPECT_TRUE(frame->region.Sliced());
  EXPECT_EQ(frame->region.top, 3);
  EXPECT_EQ(frame->region.bottom, 1);
  // A border as wide as the picture itself is refused, the picture kept unsliced.
  auto gem = ImageAtlas::Find("Mini/Gem");
  ASSERT_TRUE(gem);
  EXPECT_FALSE(gem->region.Sliced());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "border of Gem"));
  // A rectangle out of the image or not four numbers: skipped, named.
  for (const char* bad : {"Outside", "Short"}) {
    EXPECT_FALSE(ImageAtlas::Find(std::string("Mini/") + bad)) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("sprite ") + bad)) << bad;
  }
  for (const char* missing : {"Mini/Nope", "Gone/Ghost", "Mini/", "Frame", ""})
    EXPECT_FALSE(ImageAtlas::Find(missing)) << missing;
  // A sprite atlas is not an image atlas: an error naming it.
  EXPECT_EQ(ImageAtlas::Load("Atlas/UI"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/UI"));
}

}  // namespace
}  // namespace islet
