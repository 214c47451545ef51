// Cost of advancing running tweens by one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"

using namespace islet;

namespace {

// Node moves: one node per tween, as carried items and workers' turns are.
void NodeMovesOneFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  for (int i = 0; i < state.range(0); ++i)
    NodeTweens::Move(Node::Create("n"), {static_cast<float>(i), 1, 0}, 1e6f);
  Engine::Instance().Tick(1.0f / 30);
  for (auto _ : state) Engine::Instance().Tick(1.0f / 30);
  state.counters["tweens"] = TweenRunner::ActiveCount();
  SingletonRegistry::Get().Reset();
}
BENCHMARK(NodeMovesOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Floats through std::function getters and setters, the general form.
void ValueTweensOneFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  std::vector<float> values(static_cast<size_t>(state.range(0)));
  for (auto& v : values)
    TweenValue<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1e6f);
  Engine::Instance().Tick(1.0f / 30);
  for (auto _ : state) Engine::Instance().Tick(1.0f / 30);
  SingletonRegistry::Get().Reset();
}
BENCHMARK(ValueTweensOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
