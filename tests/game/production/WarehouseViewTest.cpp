#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/view/production/WarehouseView.h"
#include "support/WorldFixture.h"

namespace islet {
namespace {

class WarehouseViewTest : public test::WorldFixture {
 protected:
  // A warehouse building with `slots` pile slots and a view of Wood on it.
  WarehouseView* Building(int slots) {
    Node* building = Node::Create("Timber warehouse");
    Node* root = Node::Create("PutRoot", building);
    for (int i = 0; i < slots; ++i) Node::Create("Slot_" + std::to_string(i), root);
    auto c = ComponentRegistry::Create("WarehouseView", {{"type", "WarehouseView"}, {"MaterialType", "Wood"}});
    return static_cast<WarehouseView*>(building->AddComponent(std::move(c)));
  }
  static int ItemsOn(const WarehouseView& v) {
    int n = 0;
    Node* root = v.GetNode()->Find("PutRoot");
    for (int i = 0; i < root->ChildCount(); ++i)
      for (auto& ch : root->GetChild(i)->Children())
        if (ch->ActiveSelf() && ch->Name() == "Warehouse_Wood(Clone)") ++n;
    return n;
  }
};

// The pile follows the stock one item every 0.2 s and never holds more items than slots.
TEST_F(WarehouseViewTest, ThePileFollowsTheStockUpToItsSlots) {
  ObjectPool::Instance().Init();
  Load();
  Warehouses().WarehouseUnlock(MaterialType::Wood);
  Warehouses().MaterialChange(MaterialType::Wood, 30, false);
  WarehouseView* view = Building(12);
  EXPECT_EQ(view->Material(), MaterialType::Wood);
  Advance(0.1);  // the first frame starts the change with its first item
  EXPECT_EQ(view->ShownCount(), 1);
  Advance(12 * WarehouseView::kChangeInterval);
  EXPECT_EQ(view->ShownCount(), 12);
  EXPECT_EQ(ItemsOn(*view), 12);

  Warehouses().MaterialChange(MaterialType::Wood, -19, false);  // 11 left: one item goes
  EXPECT_EQ(view->ShownCount(), 11);
  Advance(0.5);
  EXPECT_EQ(view->ShownCount(), 11);
  EXPECT_EQ(ItemsOn(*view), 11);
}

// A change under way stops when the stock moves again, even when the pile already matches the
// new stock; other kinds are ignored.
TEST_F(WarehouseViewTest, ANewStockChangeReplacesTheOneUnderWay) {
  ObjectPool::Instance().Init();
  Load();
  Warehouses().WarehouseUnlock(MaterialType::Wood);
  Warehouses().WarehouseUnlock(MaterialType::Stone);
  WarehouseView* view = Building(8);
  Advance(0.1);
  Warehouses().MaterialChange(MaterialType::Wood, 6, false);
  Advance(0.3);
  Warehouses().MaterialChange(MaterialType::Wood, -4, false);  // 2 left
  Warehouses().MaterialChange(MaterialType::Stone, 5, false);
  Advance(2);
  EXPECT_EQ(view->ShownCount(), 2);
  EXPECT_EQ(ItemsOn(*view), 2);
}

}  // namespace
}  // namespace islet
