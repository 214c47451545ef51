#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace islet::test {

// A layer of the UI built in code: a node with a CanvasLayer of that sort order.
inline Node* MakeLayer(const std::string& name, int sortOrder) {
  Node* n = Node::Create(name);
  n->AddComponent<CanvasLayer>()->SetSortOrder(sortOrder);
  return n;
}

// A rectangle of `size` at `at` (canvas units, centre anchors) under `parent`, with an image.
inline Node* MakeImage(Node* parent, const std::string& name, Vector2 at, Vector2 size) {
  Node* n = Node::Create(name, parent);
  auto* r = n->AddComponent<UiRect>();
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  n->AddComponent<UiImage>();
  return n;
}

// An image with a button that counts its clicks into `clicks`.
inline UiButton* MakeButton(Node* parent, const std::string& name, Vector2 at, Vector2 size, int& clicks) {
  auto* b = MakeImage(parent, name, at, size)->AddComponent<UiButton>();
  b->OnClick().Add([&clicks] { ++clicks; });
  return b;
}

// The screen point of a canvas point of a layer.
inline Vector2 Screen(Node* layer, Vector2 canvas) { return layer->GetComponent<CanvasLayer>()->CanvasToScreen(canvas); }

}  // namespace islet::test
