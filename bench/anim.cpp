// Cost of a frame of animators: held ones (settled at speed 0, as a paused model is) and
// playing ones (a looping state with an event every pass).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"

using namespace islet;

namespace {

const char* kModel = R"({"type": "Animator", "defaultState": "Walk",
  "states": [{"name": "Walk", "duration": 0.8, "events": [{"name": "Step", "time": 0.4}]}]})";

void AnimatorsOneFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const bool held = state.range(1) != 0;
  for (int i = 0; i < state.range(0); ++i) {
    auto c = ComponentRegistry::Create("Animator", nlohmann::json::parse(kModel));
    auto* a = static_cast<Animator*>(Node::Create("Model")->AddComponent(std::move(c)));
    if (held) a->SetSpeed(0);
  }
  for (int i = 0; i < 3; ++i) Engine::Instance().Tick(1.0f / 30);
  for (auto _ : state) Engine::Instance().Tick(1.0f / 30);
  SingletonRegistry::Get().Reset();
}
BENCHMARK(AnimatorsOneFrame)->ArgsProduct({{1000}, {0, 1}})->ArgNames({"animators", "held"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
