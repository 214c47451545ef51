// Frame loop, bus and routine costs.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/routine/Routine.h"
#include "game/model/bus/Send.h"

using namespace islet;

namespace {
// Update does one increment, so a frame full of these measures the engine's cost of reaching each
// behaviour, not the work done in it.
struct Idle : ComponentBase<Idle, Behaviour> {
  static constexpr const char* kTypeName = "Idle";
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Data only, as most of a scene's behaviours are (rects, images, texts, renderers).
struct Inert : ComponentBase<Inert, Behaviour> {
  static constexpr const char* kTypeName = "Inert";
};

struct Sink {
  int calls = 0;
  void On(const Objs&) { ++calls; }
};

// Never finishes: each resume loops straight back to waiting, so the number of live routines stays
// the same through the whole measurement.
Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}

void FrameWithIdleBehaviours(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  for (int i = 0; i < state.range(0); ++i) Node::Create("n")->AddComponent<Idle>();
  // One frame before the timed loop keeps first-frame work on the new components out of the
  // figures.
  Engine::Instance().Tick(1.0f / 30);
  for (auto _ : state) Engine::Instance().Tick(1.0f / 30);
  SingletonRegistry::Get().Reset();
}
BENCHMARK(FrameWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The grown game's mix: about 2,000 registered behaviours, of which 80 have an Update and most
// of the others are data, five in six of them under inactive nodes (closed windows, pooled
// objects).
void FrameOfMostlyDataBehaviours(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Node* hidden = Node::Create("hidden");
  hidden->SetActive(false);
  for (int i = 0; i < 2000; ++i) {
    if (i % 25 == 0) {
      Node::Create("u")->AddComponent<Idle>();
      continue;
    }
    // Multiples of 25 (80 of the 2,000) took the branch above. Of the 1,920 left, the 320
    // divisible by 6 get no parent and the other 1,600 go under the inactive node: i = 6 stays
    // outside, i = 7 is hidden.
    Node::Create("d", i % 6 ? hidden : nullptr)->AddComponent<Inert>();
  }
  Engine::Instance().Tick(1.0f / 30);
  for (auto _ : state) Engine::Instance().Tick(1.0f / 30);
  state.counters["behaviours"] = Engine::Instance().BehaviourCount();
  SingletonRegistry::Get().Reset();
}
BENCHMARK(FrameOfMostlyDataBehaviours)->Unit(benchmark::kMicrosecond);

void BusSend(benchmark::State& state) {
  // Sized once and never grown, because each callback is bound to the address of an element and a
  // reallocation would leave it dangling.
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  for (auto& s : sinks) Send::RegisterMsg(SendType::RefreshTask, BroadcastCallBack::Bind(&s, &Sink::On));
  // Built once, so the loop times delivery without the cost of making the arguments.
  Objs objs = MakeObjs(1);
  for (auto _ : state) Send::SendMsg(SendType::RefreshTask, objs);
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BusSend)->Arg(10)->Arg(100);

void RoutineResumedPerFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Idle* host = Node::Create("host")->AddComponent<Idle>();
  for (int i = 0; i < state.range(0); ++i) StartRoutine(host, EveryFrame());
  Engine::Instance().Tick(1.0f / 30);
  for (auto _ : state) Engine::Instance().Tick(1.0f / 30);
  // Counts one item per routine per frame, so 10 frames with 100 routines report 1,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  SingletonRegistry::Get().Reset();
}
BENCHMARK(RoutineResumedPerFrame)->Arg(1)->Arg(100);
}  // namespace
