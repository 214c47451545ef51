/*
 * Checks the weight arithmetic of a backpack: how many units of a kind still fit, when it counts
 * as full, and how its limit is set and raised. Room is the limit minus the current weight,
 * divided by the weight of one unit and cut to a whole number.
 */
#include <gtest/gtest.h>

#include "game/model/workers/Backpack.h"
#include "game/model/workers/CharacterInfo.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

class BackpackTest : public WorldFixture {
 protected:
  // Worker 0's backpack bound as when it gets its view ("Backpack" level 1: limit 4).
  Backpack& Bound() {
    CharacterInfo& worker = *Load().CharacterInfoList()[0];
    // Binding supplies the limit; a backpack without it has a limit of 0, as the last test shows.
    worker.Backpack().SetData(&worker);
    return worker.Backpack();
  }
};

TEST_F(BackpackTest, RoomIsTheFreeWeightOverTheKindsWeight) {
  Backpack& b = Bound();
  ASSERT_EQ(b.MaxHeavy(), 4);
  struct Case {
    MaterialType type;
    int room;
  } empty[] = {{MaterialType::Wood, 4}, {MaterialType::Food, 4}, {MaterialType::Stone, 2},
               {MaterialType::Copper, 2}, {MaterialType::Steel, 2}};
  for (auto c : empty) EXPECT_EQ(b.GetCanInMaterialCount(c.type), c.room) << EnumName(c.type);
  b.MaterialChange(MaterialType::Stone, 1);
  b.MaterialChange(MaterialType::Wood, 1);
  // One stone weighs 2 and one wood 1, so 3 of 4 is used: one more wood fits, but 1 / 2 leaves no
  // room for stone.
  EXPECT_EQ(b.GetCanInMaterialCount(MaterialType::Wood), 1);
  EXPECT_EQ(b.GetCanInMaterialCount(MaterialType::Stone), 0);
  EXPECT_EQ(b.GetCanInMaterialCount(CollectType::Mineral), 0);
  EXPECT_FALSE(b.IsMax());
  b.MaterialChange(MaterialType::Food, 1);
  EXPECT_TRUE(b.IsMax());  // exactly at the limit
  b.MaterialChange(MaterialType::Copper, 1);
  // MaterialChange does not enforce the limit: the weight is now 6, and 4 - 6 = -2. Callers must
  // ask for the room first and be ready for a negative answer.
  EXPECT_EQ(b.GetCanInMaterialCount(MaterialType::Wood), -2);  // over the limit
  b.ClearAllMaterial();
  EXPECT_EQ(b.CurHeavy(), 0);
  EXPECT_FALSE(b.HasMaterial());
  for (MaterialType m : CollectMap::AllMaterial) EXPECT_EQ(b.GetMaterialCount(m), 0);
}

TEST_F(BackpackTest, HasExceptMaterialOther) {
  Backpack& b = Bound();
  EXPECT_FALSE(b.HasExceptMaterialOther(MaterialType::Wood));
  b.MaterialChange(MaterialType::Wood, 2);
  EXPECT_FALSE(b.HasExceptMaterialOther(MaterialType::Wood));
  EXPECT_TRUE(b.HasExceptMaterialOther(MaterialType::Food));
  b.MaterialChange(MaterialType::Food, 1);
  // Wood is still carried, but any other kind beside it is enough for true.
  EXPECT_TRUE(b.HasExceptMaterialOther(MaterialType::Wood));
}

TEST_F(BackpackTest, ASecondBindingKeepsCountsAndLimit) {
  Backpack& b = Bound();
  CharacterInfo& worker = *WorldMgr::Instance().CurWorldInfo()->CharacterInfoList()[0];
  b.MaterialChange(MaterialType::Wood, 3);
  Task("Backpack").Upgrade();  // every worker's limit follows
  EXPECT_EQ(b.MaxHeavy(), 6);
  // Binding again must neither empty the backpack nor put the limit back to 4.
  b.SetData(&worker);
  EXPECT_EQ(b.GetMaterialCount(MaterialType::Wood), 3);
  EXPECT_EQ(b.MaxHeavy(), 6);
}

TEST_F(BackpackTest, WithoutALimitItIsAlwaysFull) {
  Backpack unbound;
  unbound.InitBackpack();
  EXPECT_EQ(unbound.MaxHeavy(), 0);
  // With a limit of 0 even an empty backpack has reached it, so nothing can be loaded before
  // binding.
  EXPECT_TRUE(unbound.IsMax());
  EXPECT_EQ(unbound.GetCanInMaterialCount(MaterialType::Wood), 0);
}

}  // namespace
}  // namespace islet::test
