// Ad offer and reward-burst costs.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/services/AdService.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/effects/GainCoinCtrl.h"

using namespace islet;

namespace {

// One frame of the engine with the three offers cycling and the ad service's step.
void OfferFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  ADRewardMgr::Instance().Init();
  AdService::Instance();
  for (auto _ : state) {
    Engine::Instance().Tick(1.0f / 30);
    ADRewardMgr::Instance().Update();
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(OfferFrame)->Unit(benchmark::kMicrosecond);

// A full grant of four materials (11 icons each) from burst to the last icon back in the pool.
void RewardBurst(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  ObjectPool::Instance().Init();
  for (auto _ : state) {
    for (int kind = 0; kind < 4; ++kind)
      GainCoinCtrl::Instance()->ShowFlyEffect(0, {0, 0, 0}, {static_cast<float>(kind), 6, 0}, 11, "Wood");
    for (int frame = 0; frame < 60; ++frame) Engine::Instance().Tick(1.0f / 30);
  }
  state.counters["idle icons"] = ObjectPool::Instance().IdleCount("FxFly(Clone)");
  SingletonRegistry::Get().Reset();
}
BENCHMARK(RewardBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
