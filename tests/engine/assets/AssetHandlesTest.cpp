/*
 * Loads sprites, materials and physic materials from the fixture content folder and checks the
 * handles that come back. Lookups that succeed give an equal handle when repeated, and names that
 * are absent give null. Files of the wrong shape give null plus an error that names the path, so
 * those tests capture the log before loading.
 */
#include "engine/assets/Material.h"
#include "engine/assets/PhysicMaterial.h"
#include "engine/assets/Sprite.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet {
namespace {

class AssetHandlesTest : public test::EngineTest {
 protected:
  // As a fixture member it is constructed before SetUp runs and destroyed after TearDown, so the
  // content root holds for the whole test.
  test::ScopedContentRoot root_{test::ScopedContentRoot::Fixture("assets")};
};

TEST_F(AssetHandlesTest, SpritesResolveByAtlasPathAndName) {
  LogCapture log;
  SpriteHandle wood = SpriteAtlas::Find("Atlas/UI/Wood");
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->name, "Wood");
  EXPECT_EQ(wood->atlas, "Atlas/UI");
  EXPECT_EQ(wood->color, *Color::FromHex("#8B5A2B"));
  EXPECT_EQ(wood->size, Vector2(48, 32));
  EXPECT_EQ(wood->shape, "circle");
  // Compares the handles themselves and not their fields, so a repeated lookup must not build a
  // second sprite.
  EXPECT_EQ(SpriteAtlas::Find("Atlas/UI/Wood"), wood);

  SpriteHandle plain = SpriteAtlas::Find("Atlas/UI/Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->color, Color::White());

  // The entry that is not an object was skipped with a warning naming the atlas.
  EXPECT_EQ(SpriteAtlas::Find("Atlas/UI/Junk"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Atlas/UI"));
  // Covers a missing entry, a missing atlas, and paths that lack an atlas part or a slash.
  for (const char* missing : {"Atlas/UI/Nope", "Atlas/Nope/Wood", "Wood", "/Wood", ""})
    EXPECT_EQ(SpriteAtlas::Find(missing), nullptr) << missing;
}

TEST_F(AssetHandlesTest, MaterialsCarryTheirColourAndName) {
  MaterialHandle lucency = Material::Load("Materials/Lucency");
  ASSERT_NE(lucency, nullptr);
  EXPECT_EQ(lucency->name, "Lucency");
  // The last two hex digits are alpha: 0x66 is 102, and 102 / 255 gives 0.4.
  EXPECT_EQ(lucency->color, *Color::FromHex("#FFFFFF66"));
  EXPECT_EQ(Material::Load("Materials/Lucency"), lucency);
  EXPECT_EQ(Material::Load("Materials/Nope"), nullptr);
}

TEST_F(AssetHandlesTest, NonObjectFilesAreErrorsNamingThePath) {
  LogCapture log;
  // An atlas needs a "sprites" object; a template file is valid JSON but not an atlas.
  EXPECT_EQ(SpriteAtlas::Load("Prefab/Group/Thing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Group/Thing"));
  EXPECT_EQ(PhysicMaterial::Load("Prefab/Bad/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Bad/Broken"));
}

}  // namespace
}  // namespace islet
