/*
 * Checks that the camera eases after the tagged player at a fixed offset, and stays put when there
 * is none. The player has to exist before the component is added, as target and offset are read
 * right after that.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "game/view/camera/CameraMovement.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

class CameraMovementTest : public EngineTest {};

TEST_F(CameraMovementTest, FollowsThePlayerKeepingItsOffsetAndEasing) {
  // Created first and carrying the same tag, so a lookup that ignored the active state would pick
  // it.
  Node* hidden = Node::Create("Decoy");
  hidden->SetTag(CameraMovement::kPlayerTag);
  hidden->SetActive(false);
  Node* player = Node::Create("Player");
  player->SetTag(CameraMovement::kPlayerTag);
  player->SetPosition({1, 0, 1});
  Node* cam = Node::Create("Camera");
  cam->SetPosition({1, 10, -4});
  auto* follow = cam->AddComponent<CameraMovement>();
  ASSERT_EQ(follow->Target(), player) << "the active node tagged Player";
  // Camera minus player: (1, 10, -4) - (1, 0, 1) = (0, 10, -5).
  EXPECT_EQ(follow->Offset(), (Vector3{0, 10, -5}));

  player->SetPosition({3, 0, 1});
  Tick(1, 0.2f);  // 1.5 x 0.2 = 0.3 of the way
  EXPECT_NEAR(cam->Position().x, 1 + 0.3f * 2, 1e-5f);
  EXPECT_NEAR(cam->Position().y, 10, 1e-5f);
  // 1.5 x 1.0 would overshoot; held at 1, it lands on x = 3.
  Tick(1, 1.0f);  // the fraction stops at the whole way
  EXPECT_NEAR(cam->Position().x, 3, 1e-5f);
  EXPECT_NEAR(cam->Position().z, -4, 1e-5f);
}

TEST_F(CameraMovementTest, WithoutAPlayerTheCameraStaysPut) {
  Node* cam = Node::Create("Camera");
  cam->SetPosition({1, 10, -4});
  auto* follow = cam->AddComponent<CameraMovement>();
  Tick(3);
  EXPECT_EQ(follow->Target(), nullptr);
  EXPECT_EQ(cam->Position(), (Vector3{1, 10, -4}));
}

}  // namespace
}  // namespace islet::test
