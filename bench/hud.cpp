// Costs of the HUD on the shipped tables and templates: opening the build list (its items
// made, laid out and refreshed), refreshing every item of the open build list (done at each
// opening), and one material counter's text (done on every warehouse change, for every
// counter).
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "app/TempDir.h"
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
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/NumericalWindow.h"
#include "game/model/workers/CollectMap.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {
namespace {

using World = bench::BenchWorld;

void BM_OpenBuildList(benchmark::State& state) {
  World world;
  WindowMgr& windows = WindowMgr::Instance();
  for (auto _ : state) {
    windows.OpenWindow<FacilityWindow>();
    state.PauseTiming();
    windows.CloseWindow<FacilityWindow>();
    Engine::Instance().Tick(0.5f);  // the close animation ends and the window is put away
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenBuildList)->Unit(benchmark::kMicrosecond);

void BM_RefreshOpenBuildList(benchmark::State& state) {
  World world;
  WindowMgr::Instance().OpenWindow<FacilityWindow>();
  const auto& items = FacilityWindow::Instance()->ItemViewList();
  for (auto _ : state)
    for (const auto& item : items) item->Refresh();
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_RefreshOpenBuildList)->Unit(benchmark::kMicrosecond);

void BM_CounterRefresh(benchmark::State& state) {
  World world;
  WorldMgr::Instance().CurWorldInfo()->GetWarehouseMgr().WarehouseUnlock(MaterialType::Wood);
  WindowMgr::Instance().OpenWindow<NumericalWindow>();
  NumericalItemView& wood = *NumericalWindow::Instance()->ItemViewList()[0];
  for (auto _ : state) wood.RefreshText();
}
BENCHMARK(BM_CounterRefresh)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace islet
