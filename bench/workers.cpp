// Cost of one frame of the workers: every worker's update and planning, the collecting cycles,
// the deliveries and the reservations, on an island laid out in code with as many workers as
// the world row says. Walks end on the frame after they start (no navigation mesh), so the
// workers plan, collect and deliver far more often than on the real island: an upper bound of
// the logic's share of a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "game/model/store/LocalSave.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/refdata/RefBackpack.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/refdata/RefShop.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefWarehouse.h"
#include "game/model/refdata/RefWorld.h"
#include "game/view/workers/CharacterView.h"
#include "game/view/workers/MoveProxy.h"
#include "support/FixtureIsland.h"

namespace islet {
namespace {

// The shipped tables with `workers` regular workers, all of them working, on an island with
// `nodes` resource nodes of each loose kind and every warehouse open, serving a task whose need
// never runs out, so there is always work.
class Island {
 public:
  Island(int workers, int nodes) {
    Log::SetConsoleEnabled(false);
    SingletonRegistry::Get().Reset();
    shipped = ContentRoot::Get();
    std::filesystem::create_directories(content.Path() / "refdata");
    for (const char* name : {"shop", "task", "backpack", "warehouse"})
      std::filesystem::copy_file(shipped / "refdata" / (std::string(name) + ".txt"),
                                 content.Path() / "refdata" / (std::string(name) + ".txt"));
    // The carried loads' templates, loaded once as in the game (a missing one is looked up on
    // disk at every load picked up).
    std::filesystem::create_directories(content.Path() / "Prefab");
    std::filesystem::copy(shipped / "Prefab" / "Material", content.Path() / "Prefab" / "Material");
    std::ofstream(content.Path() / "refdata" / "task.txt", std::ios::app)
        << "150\tCreateTask\tQuarry\tFalse\t999999\t999999\t999999\t999999\t0\t[None]\tendless\n";
    std::ofstream(content.Path() / "refdata" / "world.txt")
        << "Worlds\nItemId\tLandCount\tCharacterCount\tCost\n0\t4\t" << workers << "\t0\n";
    ContentRoot::Set(content.Path());
    LocalSave::Open(store.Path());
    CollectMap::InitMaterialHeavyDic();
    RefDataMgr::LoadAllNow();
    ObjectPool::Instance().Init();
    for (int i = 1; i < workers; ++i)
      LocalSave::SetString("Character_" + std::to_string(i) + "_World0_CharacterActiveState", "InAction");
    island = std::make_unique<test::FixtureIsland>(Node::Create("Island"), workers);
    const CollectType kinds[] = {CollectType::OneWood, CollectType::OneStone, CollectType::FoodTree,
                                 CollectType::OneCopper};
    for (int i = 0; i < nodes; ++i)
      for (int k = 0; k < 4; ++k)
        island->AddNode(kinds[k], {float(i % 50) * 2, 0, float(i / 50) * 2 + float(k) * 0.5f});
    for (MaterialType m : {MaterialType::Wood, MaterialType::Stone, MaterialType::Food, MaterialType::Copper})
      island->AddWarehouse(m, {-10, 0, float(m) * 3});
    WorldMgr::Instance().Init();
    WorldMgr::Instance().LoadWorldData();
    WorldInfo& world = *WorldMgr::Instance().CurWorldInfo();
    test::InstallIsland(world, *island);
    for (MaterialType m : {MaterialType::Wood, MaterialType::Stone, MaterialType::Food, MaterialType::Copper})
      world.GetWarehouseMgr().WarehouseUnlock(m);
    // The workers under a node of their own, as on the island, not beside every other root node.
    Node* crew = Node::Create("Workers");
    for (CharacterInfo* c : world.CharacterInfoList()) {
      views.push_back(std::make_unique<CharacterView>(Node::Create("Worker", crew)));
      views.back()->SetData(c);
    }
    world.GetTaskMgr().ClaimTask(world.GetTaskMgr().GetTaskInfo("Quarry"));
    for (int i = 0; i < 60; ++i) Frame();  // past the start and into the work
  }
  ~Island() {
    for (auto& v : views) v->ClearData();
    views.clear();
    SingletonRegistry::Get().Reset();
    LocalSave::Close();
    ContentRoot::Set(shipped);
  }
  void Frame() {
    Engine::Instance().Tick(1.0f / 30.0f);
    WorldMgr::Instance().m_Update();
    for (auto& v : views)
      if (v->GetMoveProxy()->HasPendingWalk()) v->GetMoveProxy()->Arrive();
  }

 private:
  std::filesystem::path shipped;
  app::TempDir content, store;
  std::unique_ptr<test::FixtureIsland> island;
  std::vector<std::unique_ptr<CharacterView>> views;
};

void BM_WorkersFrame(benchmark::State& state) {
  Island island(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) island.Frame();
  const auto workers = static_cast<double>(state.range(0));
  state.counters["workers"] = workers;
  // Seconds of a frame per worker: the same at every crew size when the cost is linear.
  state.counters["per_worker"] =
      benchmark::Counter(workers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorkersFrame)
    ->Args({12, 20})
    ->Args({100, 50})
    ->Args({300, 150})
    ->Args({1000, 500})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace islet
