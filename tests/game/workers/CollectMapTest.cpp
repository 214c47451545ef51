/*
 * Checks the static lookups that turn a collect kind into a material and give a material its
 * weight and height, together with the helpers that convert enum values to names and back. The
 * tables are static, so what one test fills stays filled for later tests in the same process.
 */
#include "game/model/workers/CollectMap.h"

#include <gtest/gtest.h>

namespace islet {
namespace {

TEST(CollectMapTest, EveryCollectKindYieldsItsMaterialAndOthersYieldNone) {
  // Raw ints instead of enumerators, so that values beyond the mapped 0 to 8 can be cast in too: 9
  // and -1 both have to give None.
  const std::pair<int, MaterialType> cases[] = {
      {0, MaterialType::Wood},  {1, MaterialType::Wood},   {2, MaterialType::Stone},
      {3, MaterialType::Stone}, {4, MaterialType::Food},   {5, MaterialType::Food},
      {6, MaterialType::Food},  {7, MaterialType::Copper}, {8, MaterialType::Steel},
      {9, MaterialType::None},  {-1, MaterialType::None},
  };
  for (auto [value, material] : cases)
    EXPECT_EQ(CollectMap::CollectTypeToMaterialType(static_cast<CollectType>(value)), material) << value;
}

TEST(CollectMapTest, WeightsAndHeightsCoverTheFiveMaterialsInOrderOnceFilled) {
  CollectMap::InitMaterialHeavyDic();
  CollectMap::InitMaterialHeavyDic();  // a second call must not duplicate entries
  // Must stop the test on a mismatch, because the loop below indexes the five weights by position
  // and a sixth entry would read past their end.
  ASSERT_EQ(CollectMap::MaterialHeavyDic.size(), 5u);
  ASSERT_EQ(CollectMap::MaterialHightDic.size(), 5u);
  const int weights[] = {1, 2, 1, 2, 2};
  size_t i = 0;
  // Walked in step with AllMaterial, so iteration order matters as well as content: the third
  // entry has to be AllMaterial[2] with weight 1.
  for (auto& [material, weight] : CollectMap::MaterialHeavyDic) {
    EXPECT_EQ(material, CollectMap::AllMaterial[i]);
    EXPECT_EQ(weight, weights[i]);
    EXPECT_FLOAT_EQ(CollectMap::MaterialHightDic.At(material), 0.3f);
    ++i;
  }
  EXPECT_EQ(CollectMap::AllMaterial.front(), MaterialType::Wood);
  EXPECT_EQ(CollectMap::AllMaterial.back(), MaterialType::Steel);
  EXPECT_EQ(CollectMap::MaterialHeavyDic.Find(MaterialType::None), nullptr);
  EXPECT_EQ(CollectMap::MaterialHightDic.Find(MaterialType::None), nullptr);
}

TEST(CollectMapTest, NamesRoundTripAndNumbersAreNotNames) {
  EXPECT_EQ(EnumName(CollectType::OneCopper), "OneCopper");
  EXPECT_EQ(EnumFromName<CollectType>("WoodTree"), CollectType::WoodTree);
  // The flag lets "copper" match Copper despite the case, but it does not make a number such as
  // "4" acceptable.
  EXPECT_EQ(EnumFromName<MaterialType>("copper", true), MaterialType::Copper);
  EXPECT_EQ(EnumFromName<MaterialType>("4", true), std::nullopt);
  EXPECT_EQ(EnumFromName<CharacterActiveState>("WaitRescued"), CharacterActiveState::WaitRescued);
  EXPECT_EQ(EnumName(ToolType::FishingRod), "FishingRod");
}

}  // namespace
}  // namespace islet
