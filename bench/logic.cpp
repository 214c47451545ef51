// Cost of the world's production logic on the shipped tables: the task manager's frame with
// tasks being made, the named lookups other parts call every frame, and a full refresh of the
// task conditions (run on every completion).
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "game/model/store/LocalSave.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/refdata/RefBackpack.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/refdata/RefShop.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefWarehouse.h"
#include "game/model/refdata/RefWorld.h"
#include "game/model/workers/CollectInfo.h"
#include "game/model/workers/CollectMap.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {
namespace {

using World = bench::BenchWorld;

// Every task of the table, two of them in Making (the frame time is 0 outside a frame, so
// they stay there).
void BM_TaskMgrUpdate(benchmark::State& state) {
  World world;
  TaskMgr& tasks = world.Tasks();
  for (const char* name : {"tent", "Workbench"}) {
    TaskInfo* t = tasks.GetTaskInfo(name);
    t->SwitchState(TaskState::Doing);
    t->SwitchState(TaskState::Making);
  }
  for (auto _ : state) tasks.m_Update();
  state.counters["tasks"] = static_cast<double>(tasks.TaskInfoList().size());
}
BENCHMARK(BM_TaskMgrUpdate);

// A named lookup once cached, and the level of the looked-up task.
void BM_NamedLookup(benchmark::State& state) {
  World world;
  TaskMgr& tasks = world.Tasks();
  for (auto _ : state) benchmark::DoNotOptimize(TaskMgr::LevelOf(tasks.GetForgingInfo()));
}
BENCHMARK(BM_NamedLookup);

// What a collecting worker asks at every cycle: the cycle time and units from two lookups.
void BM_CollectCycleFromLevels(benchmark::State& state) {
  World world;
  TaskMgr& tasks = world.Tasks();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CollectInfo::CollectingTimeOf(CollectType::Mineral, tasks, 3));
    benchmark::DoNotOptimize(CollectInfo::UnitsPerCycleOf(CollectType::Mineral, tasks, 1));
  }
}
BENCHMARK(BM_CollectCycleFromLevels);

// The uncached lookup by name, for comparison: a scan of the task list.
void BM_GetTaskInfoByName(benchmark::State& state) {
  World world;
  TaskMgr& tasks = world.Tasks();
  for (auto _ : state) benchmark::DoNotOptimize(tasks.GetTaskInfo("Duration of heat"));
}
BENCHMARK(BM_GetTaskInfoByName);

// Every task's conditions evaluated, as after each completion.
void BM_RefreshAllTask(benchmark::State& state) {
  World world;
  TaskMgr& tasks = world.Tasks();
  for (auto _ : state) tasks.RefreshAllTask();
}
BENCHMARK(BM_RefreshAllTask);

}  // namespace
}  // namespace islet
