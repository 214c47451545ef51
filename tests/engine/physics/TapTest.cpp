/*
 * Checks how a screen tap finds its target and how rays meet colliders. A tap goes from Input
 * through the ticks to the UI first, and reaches the collider under the finger only if no UI
 * element takes it. TapCounter counts what arrives at its node. The fixture's camera looks
 * straight down, so a world position can be turned into the screen point to tap.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TapListener.h"
#include "engine/physics/TapRouter.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"
#include "support/UiTestScene.h"

namespace islet::test {
namespace {

// Records the taps of its node.
class TapCounter : public ComponentBase<TapCounter, Behaviour>, public TapListener {
 public:
  static constexpr const char* kTypeName = "TapCounter";
  void OnPress() override { ++presses; }
  void OnRelease() override { ++releases; }
  void OnTap() override { ++taps; }
  int presses = 0, releases = 0, taps = 0;
};

class TapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TapRouter::Instance();
    // A camera above the origin looking straight down.
    Node* cam = Node::Create("Camera");
    cam->SetTag(Camera::kMainTag);
    cam->SetPosition({0, 20, 0});
    cam->SetEulerAngles({90, 0, 0});
    camera = cam->AddComponent<Camera>();
  }
  // One finger down and up at a screen point, a frame each.
  void Tap(Vector2 screen) {
    // Both events are queued before the first tick. Input shows the finger as begun in one frame
    // and ended in the next, so two ticks are needed for the whole tap.
    Input::Instance().FingerDown(0, screen);
    Input::Instance().FingerUp(0);
    Tick(2);
  }
  Camera* camera = nullptr;
};

TEST_F(TapTest, ATapHitsUiBeforeTheColliderBehindIt) {
  Node* target = Node::Create("Worker");
  target->AddComponent<CapsuleCollider>();
  auto* counter = target->AddComponent<TapCounter>();
  Vector2 screen{camera->WorldToScreenPoint(target->Position()).x, camera->WorldToScreenPoint(target->Position()).y};

  Tap(screen);
  EXPECT_EQ(counter->taps, 1);
  EXPECT_EQ(counter->releases, 1);

  Node* layer = MakeLayer("NormalPanel", 0);
  int clicks = 0;
  // The screen point is converted to canvas units, so the button covers the worker as the camera
  // sees it. The tap must then raise clicks and leave presses at 1.
  UiButton* button = MakeButton(layer, "Btn", layer->GetComponent<CanvasLayer>()->ScreenToCanvas(screen), {100, 100}, clicks);
  Tap(screen);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->presses, 1);

  button->GetNode()->GetComponent<UiImage>()->SetRaycastTarget(false);  // lets taps through
  Tap(screen);
  EXPECT_EQ(counter->taps, 2);
  // With the collider off, presses stays at 2, and TapNode also refuses to tap the node directly.
  target->GetComponent<CapsuleCollider>()->SetEnabled(false);
  Tap(screen);
  EXPECT_EQ(counter->presses, 2);
  EXPECT_FALSE(TapRouter::TapNode(target));
}

TEST_F(TapTest, RaycastFindsTheNearestShapeAndMissesFromInside) {
  Node* far = Node::Create("Far");
  far->SetPosition({0, 0, 0});
  far->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
  Node* near = Node::Create("Near");
  near->SetPosition({0, 3, 0});
  near->AddComponent<SphereCollider>();
  Node* capsule = Node::Create("Capsule");
  capsule->SetPosition({5, 0, 0});
  capsule->SetEulerAngles({0, 0, 90});  // lying along x
  capsule->AddComponent<CapsuleCollider>();

  Ray down{{0, 10, 0}, {0, -1, 0}};
  auto hit = Physics::Raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, near);
  // The sphere's top is at y = 3.5, so the ray from y = 10 travels 6.5. With the sphere inactive
  // the ray goes on to the box's top at y = 0.5, which is 9.5 away and beyond a limit of 5.
  EXPECT_NEAR(hit->distance, 6.5f, 1e-4);
  near->SetActive(false);
  hit = Physics::Raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, far);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-4);
  EXPECT_FALSE(Physics::Raycast(down, 5));

  struct Case {
    Vector3 origin, dir;
    float expected;  // < 0: no hit
  };
  // The lying capsule has a radius of 0.5 and a cap centre at x = 5.5. At x = 5.9 its surface is
  // at height sqrt(0.25 - 0.16) = 0.3, so the distance is 9.7. At x = 6.6 the ray passes its end
  // at x = 6.
  for (auto c : std::vector<Case>{{{5.9f, 10, 0}, {0, -1, 0}, 9.7f},    // its round end: 0.4 from the cap centre
                                  {{5, 10, 0}, {0, -1, 0}, 9.5f},       // its side
                                  {{6.6f, 10, 0}, {0, -1, 0}, -1},      // just past its end
                                  {{0, 0, 0}, {0, -1, 0}, -1}}) {       // inside the box
    // The box is active only for the ray that starts inside it. That ray must hit nothing, so a
    // shape is not hit from within.
    far->SetActive(c.origin.x == 0);
    auto h = Physics::Raycast({c.origin, c.dir});
    if (c.expected < 0) {
      EXPECT_FALSE(h) << c.origin.x;
    } else {
      ASSERT_TRUE(h) << c.origin.x;
      EXPECT_NEAR(h->distance, c.expected, 1e-3) << c.origin.x;
    }
  }
}

}  // namespace
}  // namespace islet::test
