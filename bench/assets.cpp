// Template loading, copying and pooling costs.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentRoot.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"
#include "game/view/framework/ObjectPool.h"

using namespace islet;

namespace {

// A template of `n` nodes: a root with ten groups of n/10 leaves each.
nlohmann::json WideTemplate(int n) {
  nlohmann::json root = {{"name", "Root"}, {"children", nlohmann::json::array()}};
  for (int g = 0; g < 10; ++g) {
    nlohmann::json group = {{"name", "G" + std::to_string(g)}, {"position", {g, 0, 0}},
                            {"children", nlohmann::json::array()}};
    for (int i = 0; i < n / 10; ++i)
      group["children"].push_back({{"name", "L" + std::to_string(i)}, {"scale", {1, 2, 1}}});
    root["children"].push_back(group);
  }
  return root;
}

void BuildTemplate(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  nlohmann::json tree = WideTemplate(static_cast<int>(state.range(0)));
  Node* storage = Engine::Instance().StorageRoot();
  for (auto _ : state) {
    Node* n = TemplateLoader::Build(tree, storage, "bench");
    benchmark::DoNotOptimize(n);
    Engine::DestroyImmediate(n);
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BuildTemplate)->Arg(100)->Unit(benchmark::kMicrosecond);

// What a pool hit saves: a fresh copy of the template, destroyed again.
void CloneTemplate(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Node* tpl = TemplateLoader::Build(WideTemplate(static_cast<int>(state.range(0))), Engine::Instance().StorageRoot(), "bench");
  for (auto _ : state) {
    Node* n = tpl->Clone(nullptr);
    benchmark::DoNotOptimize(n);
    Engine::DestroyImmediate(n);
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(CloneTemplate)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A carried item popping on and off: Get from the pool and Recycle it, template cached.
void PoolGetRecycle(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  ContentRoot::Set(std::string(ISLET_TESTS_DIR) + "/fixtures/assets");
  ObjectPool& pool = ObjectPool::Instance();
  pool.Init();
  Node* parent = Node::Create("Carrier");
  pool.Recycle(pool.Get("World", "World_0", parent, true), true);
  for (auto _ : state) {
    Node* n = pool.Get("World", "World_0", parent, true);
    benchmark::DoNotOptimize(n);
    pool.Recycle(n, true);
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(PoolGetRecycle)->Unit(benchmark::kNanosecond);

}  // namespace
