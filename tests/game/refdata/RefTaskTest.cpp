/*
 * Checks how a task row's five material columns become per-level costs. Each test feeds raw rows
 * to Load, which puts the title and header in front and returns the parsed table. The number of
 * values in the Wood column sets the number of levels, and the other four columns are measured
 * against it.
 */
#include "game/model/refdata/RefTask.h"

#include <gtest/gtest.h>

#include "game/model/refdata/D2TableMgr.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

class RefTaskTest : public test::EngineTest {
 protected:
  static OrderedMap<int, RefTask> Load(const std::string& rows) {
    std::string text =
        "title\nTaskId\tTaskType\tName\tIsTool\tWood\tStone\tFood\tCopper\tSteel\tPrecondition\tDesc\n" + rows;
    OrderedMap<int, RefTask> table;
    D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText("task", text, 2, 3));
    return table;
  }
};

TEST_F(RefTaskTest, EachLevelCostsAllFiveMaterialsInOrder) {
  auto table = Load("103\tCreateTask\tAxe\ttrue\t8;20\t4;0\t0;6\t0;0\t0;4\t[102-1]_[104-1]\tFell trees\n");
  const RefTask* axe = table.Find(103);
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->TaskType, TaskType::CreateTask);
  EXPECT_EQ(axe->Name, "Axe");
  EXPECT_TRUE(axe->IsTool);
  EXPECT_EQ(axe->Precondition, "[102-1]_[104-1]");
  EXPECT_EQ(axe->Desc, "Fell trees");
  ASSERT_EQ(axe->MaxLevel, 2);
  ASSERT_EQ(axe->MaterialDicList.size(), 2u);
  // Level index 1 takes the second value of every column: 8;20, 4;0, 0;6, 0;0 and 0;4 give 20, 0,
  // 6, 0 and 4. Materials that cost 0 keep their entry.
  const std::pair<MaterialType, int> level1[] = {{MaterialType::Wood, 20},
                                                 {MaterialType::Stone, 0},
                                                 {MaterialType::Food, 6},
                                                 {MaterialType::Copper, 0},
                                                 {MaterialType::Steel, 4}};
  size_t i = 0;
  for (auto& [material, count] : axe->MaterialDicList[1]) {
    EXPECT_EQ(material, level1[i].first);
    EXPECT_EQ(count, level1[i].second);
    ++i;
  }
  // The loop alone would pass with too few entries; this makes sure that all five were visited.
  EXPECT_EQ(i, 5u);
}

TEST_F(RefTaskTest, EmptyWoodMeansNoLevel) {
  auto table = Load("150\tCreateTask\tIdle\tFalse\t\t\t\t\t\t\t\n");
  ASSERT_NE(table.Find(150), nullptr);
  EXPECT_EQ(table.Find(150)->MaxLevel, 0);
  EXPECT_TRUE(table.Find(150)->MaterialDicList.empty());
}

TEST_F(RefTaskTest, AColumnShorterThanWoodFailsTheRowAndALongerOneWarns) {
  LogCapture log;
  auto table = Load(
      "104\tCreateTask\tShort\tFalse\t1;2;3\t0;0\t0;0;0\t0;0;0\t0;0;0\t\t\n"
      "105\tCreateTask\tLong\tFalse\t1\t0;9\t0\t0\t0\t\t\n");
  EXPECT_EQ(table.Find(104), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "第3行第Stone列数据填写错误"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "task表第3行解析错误"));
  ASSERT_NE(table.Find(105), nullptr);
  EXPECT_EQ(table.Find(105)->MaxLevel, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "第4行第Stone列多出的值不会被使用"));
}

}  // namespace
}  // namespace islet
