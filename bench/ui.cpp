// UI hit-test cost: a full screen of windows with 500 elements, the point landing on nothing so
// every element is visited.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

using namespace islet;

namespace {
Node* Element(Node* parent, Vector2 at, Vector2 size) {
  Node* n = Node::Create("E", parent);
  auto* r = n->AddComponent<UiRect>();
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return n;
}

// Four layers; 10 windows of 5 rows x 10 elements (image + button, or text) = 500 elements.
void Build() {
  const char* names[] = {"NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel"};
  std::vector<Node*> layers;
  for (int i = 0; i < 4; ++i) {
    Node* l = Node::Create(names[i]);
    l->AddComponent<CanvasLayer>()->SetSortOrder(i);
    layers.push_back(l);
  }
  for (int w = 0; w < 10; ++w) {
    Node* win = Element(layers[static_cast<size_t>(w % 4)], {0, 0}, {600, 1000});
    for (int row = 0; row < 5; ++row) {
      Node* r = Element(win, {0, -400.0f + 200 * static_cast<float>(row)}, {600, 180});
      for (int k = 0; k < 10; ++k) {
        Node* e = Element(r, {-270.0f + 60 * static_cast<float>(k), 0}, {50, 50});
        if (k % 2) {
          e->AddComponent<UiImage>();
          e->AddComponent<UiButton>();
        } else {
          e->AddComponent<UiText>()->SetText("100/200");
        }
      }
    }
  }
}

void UiHitTest500(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Build();
  Vector2 miss{1, 1};  // the bottom-left corner: outside every element
  for (auto _ : state) benchmark::DoNotOptimize(UiEventSystem::HitTest(miss));
  SingletonRegistry::Get().Reset();
}
BENCHMARK(UiHitTest500)->Unit(benchmark::kMicrosecond);
}  // namespace
