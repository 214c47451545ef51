/*
 * Puts the upgrade list through purchases against live task and warehouse objects. A test first
 * sets the Food stock or a task level, then opens the window, clicks buy buttons by node path and
 * reads back texts, colours, levels and stock. Prices come from the task itself rather than from
 * constants, so the checks hold when the price data changes. Stock has to be in place before
 * opening wherever a test expects an item to be buyable from the start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ScrollView.h"
#include "game/model/framework/ToolMgr.h"
#include "game/model/production/TaskInfo.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/MainWindow.h"
#include "support/HudFixture.h"
#include "support/StoredProgress.h"

namespace islet::test {
namespace {

class LevelUpWindowTest : public HudFixture {
 protected:
  // The base set-up runs first, then the Food warehouse is unlocked, so the tests here can store
  // and spend Food without each unlocking it.
  void SetUp() override {
    HudFixture::SetUp();
    Warehouses().WarehouseUnlock(MaterialType::Food);
  }
  // Addresses an item by its place in the list: id 203 becomes "#3". This holds only while the
  // list starts at id 200 and runs on without gaps.
  static std::string Item(int taskId) {
    return "Root/Scroll View/Viewport/Content/LevelUpUI(Clone)#" + std::to_string(taskId - 200);
  }
  static Node* List() { return Win<LevelUpWindow>(); }
  // Looked up anew on each call, so after a purchase it gives the price of the next level. The
  // task must have a Food entry, because the result of Find is dereferenced directly.
  static int Price(TaskInfo& t) { return *t.MaxNeedMaterialDic().Find(MaterialType::Food); }
  static int Food() { return Warehouses().GetMaterialCount(MaterialType::Food); }
  // True needs both a pressable button and the blue colour. A false result does not tell which of
  // the two was missing.
  static bool Affordable(int taskId) {
    return InteractableAt(List(), Item(taskId) + "/build button") &&
           ColorAt(List(), Item(taskId) + "/build button") == ToolMgr::HexToColor("#457BFF");
  }
};

TEST_F(LevelUpWindowTest, BuyingWithExactlyThePriceLeavesNoFoodAndGreysEveryPricedItem) {
  TaskInfo& speed = Task("Speed");
  int level = speed.Level();
  // Stocks the price and not one unit more, the boundary at which a purchase must still go
  // through.
  Warehouses().MaterialChange(MaterialType::Food, Price(speed), true);
  ASSERT_EQ(Food(), Price(speed));
  Open<MainWindow>();
  Send::SendMsg(SendType::ShowLevelUpButton);
  ASSERT_TRUE(Click<MainWindow>("Root/Button/BtnCar/Btn"));
  ASSERT_TRUE(IsOpen<LevelUpWindow>());
  // Icon numbers run one ahead of the list index: id 201 has index 1 and shows "2", id 203 has
  // index 3 and shows "4".
  EXPECT_EQ(SpriteAt(List(), Item(201) + "/Icon"), "Atlas/UI/2");
  EXPECT_EQ(SpriteAt(List(), Item(203) + "/Icon"), "Atlas/UI/4");
  EXPECT_EQ(TextAt(List(), Item(200) + "/title"), "Speed");
  EXPECT_EQ(TextAt(List(), Item(200) + "/build button/Count"), std::to_string(Price(speed)));
  EXPECT_TRUE(Affordable(200));

  ASSERT_TRUE(Click<LevelUpWindow>(Item(200) + "/build button"));
  EXPECT_EQ(Food(), 0);
  EXPECT_EQ(speed.Level(), level + 1);
  EXPECT_EQ(LocalSave::GetInt(TaskKey(200, SaveKeys::TaskLevel)), level + 1);
  char lv[16];
  // Two digits with a leading zero: level 2 reads "Lv:02".
  std::snprintf(lv, sizeof lv, "Lv:%02d", level + 1);
  EXPECT_EQ(TextAt(List(), Item(200) + "/LV"), lv);
  EXPECT_EQ(TextAt(List(), Item(200) + "/build button/Count"), std::to_string(Price(speed)));
  for (const auto& item : LevelUpWindow::Instance()->ItemViewList()) {
    TaskInfo& t = *item->GetTaskInfo();
    // With the stock at 0, any price above 0 is out of reach. Items priced at 0 are skipped, since
    // an empty stock still covers them.
    if (Price(t) > 0) {
      EXPECT_FALSE(Affordable(t.TaskId())) << t.TaskId();
    }
  }
  // Affordable is already false for an unpressable button of any colour, so the grey is checked by
  // itself.
  EXPECT_EQ(ColorAt(List(), Item(200) + "/build button"), ToolMgr::HexToColor("#A8A8A8"));
}

TEST_F(LevelUpWindowTest, TheTopLevelReadsMaxAndCannotBeBought) {
  TaskInfo& backpack = Task("Backpack");
  SetLevel(backpack, backpack.MaxLevel());
  Warehouses().MaterialChange(MaterialType::Food, 10, true);
  Open<LevelUpWindow>();
  EXPECT_EQ(TextAt(List(), Item(201) + "/LV"), "Lv:Max");
  EXPECT_EQ(TextAt(List(), Item(201) + "/build button/Count"), "Max");
  EXPECT_FALSE(ShownAt(List(), Item(201) + "/build button/Food"));  // no price beside it
  // The counterpart on an item below its top level shows that the price icon is hidden for the
  // maxed item alone.
  EXPECT_TRUE(ShownAt(List(), Item(200) + "/build button/Food"));
  EXPECT_FALSE(Click<LevelUpWindow>(Item(201) + "/build button"));
  EXPECT_EQ(Food(), 10);
}

TEST_F(LevelUpWindowTest, FoodTakenWhileOpenDisablesWhatItNoLongerCovers) {
  TaskInfo& speed = Task("Speed");
  Warehouses().MaterialChange(MaterialType::Food, Price(speed), true);
  Open<LevelUpWindow>();
  ASSERT_TRUE(Affordable(200));
  // One unit less leaves Price - 1, the largest stock that no longer covers the item. The window
  // stays open, so the button has to react to the change itself.
  Warehouses().MaterialChange(MaterialType::Food, -1, true);  // a worker takes some for a task
  EXPECT_FALSE(Affordable(200));
  int level = speed.Level();
  EXPECT_FALSE(Click<LevelUpWindow>(Item(200) + "/build button"));
  EXPECT_EQ(speed.Level(), level);
  EXPECT_EQ(Food(), Price(speed) - 1);
}

TEST_F(LevelUpWindowTest, ListDragsOnceFreedPointsTheGuideAtTheFirstItemAndIsRebuiltWhenCleared) {
  Open<LevelUpWindow>();
  LevelUpWindow& win = *LevelUpWindow::Instance();
  EXPECT_FALSE(win.Scroll()->Draggable());
  Send::SendMsg(SendType::SetLevelUpWindowScroll);  // the purchase of the guide step
  EXPECT_TRUE(win.Scroll()->Draggable());
  ASSERT_EQ(win.ItemViewList().size(), 7u);
  EXPECT_EQ(win.GetFirstItemPos(), win.ItemViewList()[0]->ItemGO()->Position());
  // Without this, the check above would also pass if the items all sat at one position.
  EXPECT_NE(win.GetFirstItemPos(), win.ItemViewList()[1]->ItemGO()->Position());

  WindowMgr::Instance().CloseWindow<LevelUpWindow>();
  // The reference taken before closing is still used here, as the window object outlives
  // CloseWindow. The next opening has to build the items again from an empty list.
  win.ClearItems();
  EXPECT_TRUE(win.ItemViewList().empty());
  Open<LevelUpWindow>();
  EXPECT_EQ(win.ItemViewList().size(), 7u);
  EXPECT_EQ(TextAt(List(), Item(200) + "/title"), "Speed");
}

}  // namespace
}  // namespace islet::test
