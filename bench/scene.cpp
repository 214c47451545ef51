// Cost of the world's scene on the shipped content: building the saved world's view at start
// (the pooled world and land templates, every resource node bound), the nearest-node lookup a
// worker makes at every plan, and the island-wide recount run after every node change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"
#include "game/model/store/LocalSave.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/bus/Send.h"
#include "game/model/refdata/RefBackpack.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/refdata/RefShop.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefWarehouse.h"
#include "game/model/refdata/RefWorld.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/world/WorldViewHost.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "game/view/world/WorldView.h"

namespace islet {
namespace {

// A store with `unlocked` areas open, the shipped tables and the pool; torn down with the
// registry.
class Scene {
 public:
  explicit Scene(int unlocked) {
    Log::SetConsoleEnabled(false);
    SingletonRegistry::Get().Reset();
    LocalSave::Open(dir.Path());
    CollectMap::InitMaterialHeavyDic();
    RefDataMgr::LoadAllNow();
    for (int i = 1; i < unlocked; ++i) LocalSave::SetBool("Area_" + std::to_string(i) + "_World0_Unlock", true);
    ObjectPool::Instance().Init();
    WorldMgr::Instance().SetViewPort(std::make_unique<WorldViewHost>());
    WorldMgr::Instance().Init();
  }
  ~Scene() {
    SingletonRegistry::Get().Reset();
    LocalSave::Close();
  }
  void Load() {
    WorldMgr::Instance().LoadWorldData();
    WorldMgr::Instance().LoadWorld(0);
  }
  // Drops the world and runs the frame end so that its nodes are gone.
  void Clear() {
    Send::SendMsg(SendType::ClearWorld);
    Engine::Instance().Tick(1.0f / 30.0f);
  }
  WorldView& View() { return *WorldViewHost::CurWorldView(); }

 private:
  app::TempDir dir;
};

// The load of the world with the first or all four lands placed: the logic state from the store
// and the view over the pooled templates. Cold, as at start: the templates are read and parsed
// first (their caches are emptied before each run); warm, as on a reload: only cloned.
void BM_LoadWorld(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const bool cold = state.range(1) != 0;
  for (auto _ : state) {
    scene.Load();
    state.PauseTiming();
    scene.Clear();
    if (cold) {
      ObjectPool::Instance().Clear();
      Node* storage = Engine::Instance().StorageRoot();
      while (storage->ChildCount() > 0) Engine::DestroyImmediate(storage->GetChild(0));
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadWorld)->ArgsProduct({{1, 4}, {1, 0}})->ArgNames({"areas", "cold"})->Unit(benchmark::kMillisecond);

// The nearest offered log over every log of the four lands, as a worker's plan chooses it (at
// the positions the workers' scene answers).
void BM_GetMaterial(benchmark::State& state) {
  Scene scene(4);
  scene.Load();
  const Vector3 from(-10, 0, -7);
  const CollectPlanner& plan = scene.View().GetWorldInfo()->CharacterInfoList()[0]->CollectPlanner();
  for (auto _ : state) benchmark::DoNotOptimize(plan.NearestOffered(CollectType::OneWood, from));
}
BENCHMARK(BM_GetMaterial);

// The recount of all five materials over the four lands.
void BM_RefreshResidueMaterial(benchmark::State& state) {
  Scene scene(4);
  scene.Load();
  for (auto _ : state) scene.View().GetWorldInfo()->RefreshResidueMaterial();
}
BENCHMARK(BM_RefreshResidueMaterial);

}  // namespace
}  // namespace islet
