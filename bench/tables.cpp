// Cost of the reference tables at start-up: the whole staged load as the boot runs it (five
// tables read from content/, parsed, checked), and its parts.
#include <benchmark/benchmark.h>

#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/refdata/RefBackpack.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/refdata/RefShop.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefValidation.h"
#include "game/model/refdata/RefWarehouse.h"
#include "game/model/refdata/RefWorld.h"

namespace islet {
namespace {

void ClearCaches() {
  RefShop::cacheMap().clear();
  RefTask::cacheMap().clear();
  RefWorld::cacheMap().clear();
  RefBackpack::cacheMap().clear();
  RefWarehouse::cacheMap().clear();
}

// RefDataMgr::Init on the routine runner, validation included: what the boot waits for.
void BM_RefDataMgrInit(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    SingletonRegistry::Get().Reset();
    CoDelegator::Instance();
    state.ResumeTiming();
    RoutineHandle handle = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
    benchmark::DoNotOptimize(handle.IsDone());
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_RefDataMgrInit)->Unit(benchmark::kMicrosecond);

// The five tables read and parsed, without the routine runner and the check.
void BM_LoadFiveTables(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    ClearCaches();
    RefDataMgr::LoadAllNow();
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_LoadFiveTables)->Unit(benchmark::kMicrosecond);

// The task table from text already in memory: parsing and row building only.
void BM_ParseTaskTable(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  std::string text = ContentRoot::ReadText("refdata/task").value_or("");
  for (auto _ : state) {
    OrderedMap<int, RefTask> table;
    D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText("task", text, 2, 3));
    benchmark::DoNotOptimize(table.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTaskTable)->Unit(benchmark::kMicrosecond);

// The whole-content check on loaded tables.
void BM_Validate(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  ClearCaches();
  for (auto* load : {+[] { RefDataMgr::LoadGeneric(RefShop::cacheMap()); },
                     +[] { RefDataMgr::LoadGeneric(RefTask::cacheMap()); },
                     +[] { RefDataMgr::LoadGeneric(RefWorld::cacheMap()); },
                     +[] { RefDataMgr::LoadGeneric(RefBackpack::cacheMap()); },
                     +[] { RefDataMgr::LoadGeneric(RefWarehouse::cacheMap()); }})
    load();
  for (auto _ : state) benchmark::DoNotOptimize(refdata::Validate().size());
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_Validate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace islet
