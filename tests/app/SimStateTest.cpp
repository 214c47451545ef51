/*
 * Checks the JSON state dump against the live world it was built from. The harness boots the game,
 * BuildStateDump turns its state into JSON, and the test compares sizes with the world's own lists
 * and a few fixed values with the boat's row. Key order is checked too, since ordered_json keeps
 * keys as they were inserted.
 */
#include "app/SimState.h"

#include <gtest/gtest.h>

#include "game/model/production/TaskMgr.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "support/GameHarness.h"

namespace islet::app {
namespace {

using Json = nlohmann::ordered_json;

class SimStateTest : public test::GameHarness {};

// The dump of a loaded world lists every task row with all five materials of its need, all
// four warehouses (locked ones too) and every worker with a full backpack map.
TEST_F(SimStateTest, DumpsTheLoadedWorldWithEveryFieldFilled) {
  BootToMain();
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  ASSERT_NE(world, nullptr);
  // The 12.5 comes back as game_seconds, and the final 0 and 1 as the log's errors and warnings.
  Json dump = BuildStateDump({12.5, 375, 3, 0, 1});
  EXPECT_EQ(dump["game_seconds"], 12.5);
  EXPECT_EQ(dump["log"], Json::parse(R"({"errors": 0, "warnings": 1})"));

  auto& tasks = world->GetTaskMgr().TaskInfoList();
  ASSERT_EQ(dump["tasks"].size(), tasks.size());
  const Json& boat = dump["tasks"]["100"];
  EXPECT_EQ(boat["name"], "Boat");
  EXPECT_EQ(boat["type"], "CreateTask");
  EXPECT_EQ(boat["max_level"], 5);
  std::vector<std::string> materials;
  for (auto& [m, n] : boat["need"].items()) materials.push_back(m);
  EXPECT_EQ(materials, (std::vector<std::string>{"Wood", "Stone", "Food", "Copper", "Steel"}));
  // "@Boat" selects the row by its name instead of its key, 100, and must match exactly one.
  EXPECT_EQ(SelectPointer(dump, "/tasks/@Boat/max_level").size(), 1u);

  std::vector<std::string> kinds;
  for (auto& [m, w] : dump["warehouses"].items()) {
    kinds.push_back(m);
    EXPECT_TRUE(w.contains("unlocked") && w.contains("level") && w.contains("count") && w.contains("limit") &&
                w.contains("reserved"));
  }
  // Steel appears in a task's need but has no warehouse.
  EXPECT_EQ(kinds, (std::vector<std::string>{"Wood", "Stone", "Food", "Copper"}));
  EXPECT_EQ(dump["world"]["areas"].size(), world->AreaInfoList().size());
  EXPECT_EQ(dump["world"]["unlocked_areas"], world->GetUnlockAreaCount());
  ASSERT_EQ(dump["workers"].size(), world->CharacterInfoList().size());
  for (const Json& w : dump["workers"]) {
    EXPECT_EQ(w["backpack"].size(), 5u);
    EXPECT_EQ(w["position"].size(), 3u);
  }
  EXPECT_TRUE(dump["store"].is_object());
}

}  // namespace
}  // namespace islet::app
