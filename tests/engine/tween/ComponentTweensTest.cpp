/*
 * Runs the component tweens on live UI and camera components and reads the properties back. A
 * tween must land exactly on its end value, must end together with the component it writes to, and
 * must refuse a null component by returning an inactive handle.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

class ComponentTweensTest : public test::EngineTest {};

TEST_F(ComponentTweensTest, EachPropertyReachesItsEnd) {
  Node* n = Node::Create("panel");
  auto* rect = n->AddComponent<UiRect>();
  auto* group = n->AddComponent<OpacityGroup>();
  Node* bar = Node::Create("bar", n);
  bar->AddComponent<UiRect>();
  auto* image = bar->AddComponent<UiImage>();
  Node* label = Node::Create("label", n);
  label->AddComponent<UiRect>();
  auto* text = label->AddComponent<UiText>();
  auto* cam = Node::Create("cam")->AddComponent<Camera>();

  // Two tweens of different length share one position vector. Each may write only its own axis, or
  // the longer one would undo the other's result and {30, -75} would not come out.
  ComponentTweens::AnchoredY(rect, -75, 0.5f);
  ComponentTweens::AnchoredX(rect, 30, 0.3f);
  ComponentTweens::Fill(image, 0.75f, 0.3f);
  ComponentTweens::ColorTo(text, Color{0, 0, 0, 1}, 0.3f);
  ComponentTweens::Fade(group, 0, 0.3f);
  ComponentTweens::OrthoSize(cam, 8, 0.5f);
  Tick(20);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{30, -75}));
  EXPECT_EQ(image->FillAmount(), 0.75f);
  EXPECT_EQ(text->GetColor(), (Color{0, 0, 0, 1}));
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_EQ(cam->OrthographicSize(), 8.0f);
}

TEST_F(ComponentTweensTest, RemovedComponentStopsItsTweenAndNullIsRefused) {
  Node* n = Node::Create("bar");
  n->AddComponent<UiRect>();
  auto* image = n->AddComponent<UiImage>();
  ComponentTweens::Fill(image, 1, 1);
  Tick(2);
  n->RemoveComponent(image);
  Tick(40);  // no write through the dead component
  // The tween was to last 1 s, so it must be gone from the runner, not merely idle.
  EXPECT_EQ(TweenRunner::ActiveCount(), 0);
  EXPECT_FALSE(ComponentTweens::Fade(nullptr, 1, 1).IsActive());
}

}  // namespace
}  // namespace islet
