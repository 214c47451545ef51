/*
 * Checks how an orthographic camera maps between world and screen while tilted, and which camera
 * counts as the main one. A screen point carries its depth from the camera in z, which is what
 * allows it to be turned back into a world point.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

class CameraTest : public EngineTest {};

TEST_F(CameraTest, WorldAndScreenRoundTripThroughATiltedCamera) {
  Input::Instance().SetScreenSize(1080, 1920);
  Node* n = Node::Create("Main Camera");
  n->SetPosition({-3, 25, -20});
  n->SetEulerAngles({50, 20, 0});
  auto* cam = n->AddComponent<Camera>();
  cam->SetOrthographicSize(15);

  // The camera's own axis lands on the screen centre; its view is 2 x size high.
  Vector3 ahead = n->Position() + n->Forward() * 30;
  Vector3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 540, 1e-2);
  EXPECT_NEAR(s.y, 960, 1e-2);
  EXPECT_NEAR(s.z, 30, 1e-3);
  Vector3 top = cam->WorldToScreenPoint(ahead + n->Up() * 15);
  // The upper edge is 1920 and not 0, so screen y grows upwards.
  EXPECT_NEAR(top.y, 1920, 1e-2);

  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{4, 1, -7}, Vector3{-12, 3, 9}}) {
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(Vector3::Distance(back, p), 0, 1e-3);
  }
  // A ray from a screen point passes through the world point seen there.
  Vector3 p{4, 1, -7};
  Vector3 sp = cam->WorldToScreenPoint(p);
  Ray ray = cam->ScreenPointToRay({sp.x, sp.y});
  // The ray starts on the near plane while sp.z counts from the camera, so the near distance is
  // taken off first.
  EXPECT_NEAR(Vector3::Distance(ray.GetPoint(sp.z - cam->NearClip()), p), 0, 1e-3);
}

TEST_F(CameraTest, MainPrefersTheTaggedLiveCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  auto* other = Node::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), other);
  Node* main = Node::Create("Main");
  main->SetTag(Camera::kMainTag);
  auto* tagged = main->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), tagged);
  main->SetActive(false);
  // Deactivating the node takes its camera out of the choice despite the tag.
  EXPECT_EQ(Camera::Main(), other);
}

}  // namespace
}  // namespace islet::test
