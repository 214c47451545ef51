/*
 * Covers the stock of the warehouses: limits taken from task levels, additions with and without
 * the limit, saving, and the amounts workers reserve. Warehouses are set up through the store
 * before Load, and the tests then change stock and reservations through the manager. Stock is
 * written to the store as it changes, and a limit is worked out from the level of the task that
 * builds the warehouse. Reservations are held per worker and summed per material.
 */
#include <gtest/gtest.h>

#include "game/model/store/LocalSave.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {
namespace {

class WarehouseMgrTest : public WorldFixture {
 protected:
  // The stone warehouse built (level 1, limit 20) and, optionally, the timber one at `woodLevel`.
  void Build(int woodLevel = 0) {
    // Two separate keys are needed: the flag marks the warehouse as unlocked, and the task's level
    // decides how much it holds.
    LocalSave::SetBool(WarehouseKey(SaveKeys::WarehouseUnlock, MaterialType::Stone), true);
    LocalSave::SetInt(TaskKey(107, SaveKeys::TaskLevel), 1);
    // Level 0 means no timber warehouse at all, so neither of its keys is written.
    if (woodLevel > 0) {
      LocalSave::SetBool(WarehouseKey(SaveKeys::WarehouseUnlock, MaterialType::Wood), true);
      LocalSave::SetInt(TaskKey(104, SaveKeys::TaskLevel), woodLevel);
    }
    Load();
  }
};

TEST_F(WarehouseMgrTest, MaterialChangeCapsOnlyLimitedAdditionsWithinTheLimit) {
  Build();
  WarehouseMgr& w = Warehouses();
  ASSERT_EQ(w.GetMaterialMaxCount(MaterialType::Stone), 20);
  struct Case {
    int before, change;
    bool needLimit;
    int after;
  } cases[] = {
      {18, 5, true, 20},   // a delivery stops at the limit
      {25, 5, true, 30},   // already above it (an ad reward): not cut back
      {18, 5, false, 23},  // an ad reward ignores the limit
      {7, -10, true, 0},   // a fetch never leaves less than nothing
      {20, 0, true, 20},
  };
  for (const Case& c : cases) {
    // Brings the stock to the case's starting value by adding the difference. The limit is off
    // here, because a start of 25 lies above the limit of 20.
    w.MaterialChange(MaterialType::Stone, c.before - w.GetMaterialCount(MaterialType::Stone), false);
    // With the limit, 18 + 5 = 23 is cut to 20, but 25 + 5 becomes 30: the cap applies just when
    // the stock was within the limit before the change. 7 - 10 stops at 0.
    w.MaterialChange(MaterialType::Stone, c.change, c.needLimit);
    EXPECT_EQ(w.GetMaterialCount(MaterialType::Stone), c.after) << c.before << " + " << c.change;
    EXPECT_EQ(LocalSave::GetInt(WarehouseKey(SaveKeys::WarehouseCount, MaterialType::Stone)), c.after);
  }
  // A kind without a warehouse is ignored.
  w.MaterialChange(MaterialType::Copper, 5, true);
  EXPECT_EQ(w.GetMaterialCount(MaterialType::Copper), 0);
  EXPECT_FALSE(LocalSave::HasKey(WarehouseKey(SaveKeys::WarehouseCount, MaterialType::Copper)));
  w.MaterialChange(MaterialType::Steel, 5, false);
  EXPECT_EQ(w.GetMaterialMaxCount(MaterialType::Steel), 0);
}

TEST_F(WarehouseMgrTest, LimitsFollowTheTaskLevelAndStockSurvivesARestart) {
  Build(3);
  EXPECT_EQ(Warehouses().GetMaterialMaxCount(MaterialType::Wood), 70);  // 30 + 20 x 2
  Warehouses().MaterialChange(MaterialType::Wood, 12, true);
  // No save is called first: the 12 wood come back because MaterialChange has already stored them.
  Restart();
  WarehouseMgr& w = Warehouses();
  EXPECT_EQ(w.GetMaterialCount(MaterialType::Wood), 12);
  // Unlock order is material order after a restart.
  ASSERT_EQ(w.Warehouses().size(), 2u);
  EXPECT_EQ(w.Warehouses().begin()->first, MaterialType::Wood);
  // Both warehouses have room, wood with 12 of 70 and stone with 0 of 20, so the first one in
  // order is returned.
  EXPECT_EQ(w.GetNoMaxMaterial(), MaterialType::Wood);
  EXPECT_FALSE(w.IsAllMax());
  // Adding 100 with the limit on fills wood to 70 and stone to 20, whatever was there before.
  w.MaterialChange(MaterialType::Wood, 100, true);
  w.MaterialChange(MaterialType::Stone, 100, true);
  EXPECT_TRUE(w.IsAllMax());
  EXPECT_EQ(w.GetNoMaxMaterial(), MaterialType::None);
}

TEST_F(WarehouseMgrTest, NoWarehouseMeansAllFull) {
  Load();
  // Callers must not read this as a sign that stock exists: with no warehouse there is simply none
  // with room left.
  EXPECT_TRUE(Warehouses().IsAllMax());
  EXPECT_EQ(Warehouses().GetNoMaxMaterial(), MaterialType::None);
  EXPECT_EQ(Warehouses().GetReserveCount(MaterialType::Wood), 0);
}

TEST_F(WarehouseMgrTest, ReservationsArePerWorkerAndNeverNegative) {
  Build();
  WarehouseMgr& w = Warehouses();
  auto& workers = WorldMgr::Instance().CurWorldInfo()->CharacterInfoList();
  const CharacterInfo* a = workers[0];
  const CharacterInfo* b = workers[1];
  w.MaterialChange(MaterialType::Stone, 10, true);

  // Reserving leaves the stock alone and just adds to what the worker holds, here 3 + 2 = 5 of the
  // 10 stones.
  w.ReserveWarehouse(MaterialType::Stone, 3, a);
  w.ReserveWarehouse(MaterialType::Stone, 2, b);
  EXPECT_EQ(w.GetReserveCount(MaterialType::Stone), 5);
  // A worker releasing more than it holds takes nothing from the others.
  w.ReserveWarehouse(MaterialType::Stone, -5, a);
  // Worker a held 3 and gave back 5, so its share stops at 0 and the total falls by 3, from 5 to
  // 2, which is b's part.
  EXPECT_EQ(w.GetReserveCount(MaterialType::Stone, a), 0);
  EXPECT_EQ(w.GetReserveCount(MaterialType::Stone), 2);
  w.ReserveWarehouse(MaterialType::Stone, 4, a);
  // Clearing one worker drops its share from the total as well: 2 + 4 = 6, less b's 2, leaves 4.
  w.ClearReserve(b);
  EXPECT_EQ(w.GetReserveCount(MaterialType::Stone), 4);
  EXPECT_EQ(w.GetReserveCount(MaterialType::Stone, b), 0);

  LogCapture log;
  // The 4 already reserved plus 7 make 11, one more than the stock of 10, and the message shows
  // both numbers.
  w.ReserveWarehouse(MaterialType::Stone, 7, a);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OverRange!!:11/10"));
  w.ClearAllReserve();
  EXPECT_EQ(w.GetReserveCount(MaterialType::Stone), 0);
  // Clearing has to reset the share per worker along with the total, or a later release by a would
  // start from an old amount.
  EXPECT_EQ(w.GetReserveCount(MaterialType::Stone, a), 0);
  w.ReserveWarehouse(MaterialType::Wood, 3, a);  // no timber warehouse: ignored
  EXPECT_EQ(w.GetReserveCount(MaterialType::Wood), 0);
}

}  // namespace
}  // namespace islet::test
