#include <gtest/gtest.h>

#include "client/scene/DrawListBuilder.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

using client::DrawList;
using client::DrawListBuilder;

class ParticleDrawTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Instance().SetScreenSize(450, 800);
    cam_ = Node::Create("Main Camera");
    cam_->SetTag(Camera::kMainTag);
    cam_->SetEulerAngles({50, 20, 0});
    cam_->AddComponent<Camera>()->SetOrthographicSize(15);
  }
  Node* cam_ = nullptr;
};

TEST_F(ParticleDrawTest, AnEffectIsSoftQuadsFacingTheCameraAddedForSparklesAndNothingOnceStopped) {
  Node* sparkle = Node::Create("Level_Up(Clone)");
  sparkle->AddComponent<ParticleEmitter>();
  Node* dust = Node::Create("CollectionFX");
  dust->SetPosition({4, 0, 0});
  auto* dustFx = dust->AddComponent<ParticleEmitter>();
  Tick();
  for (double seconds : {0.0, 0.37, 5.2}) {
    DrawList list;
    DrawListBuilder().Build(list, seconds);
    int sparkles = 0, chips = 0;
    for (const auto& s : list.translucent) {
      ASSERT_TRUE(s.particle);
      EXPECT_EQ(s.shape, PrimitiveShape::Quad);
      // The quad's normal is the camera's view direction.
      Vector3 normal = Vector3{s.model.m[8], s.model.m[9], s.model.m[10]}.Normalized();
      EXPECT_NEAR(Vector3::Dot(normal, cam_->Forward()), 1, 1e-4);
      (s.additive ? sparkles : chips)++;
    }
    EXPECT_GT(sparkles, 5) << seconds;
    EXPECT_GT(chips, 5) << seconds;
    EXPECT_TRUE(list.opaque.empty());
  }
  dustFx->Stop();
  sparkle->SetActive(false);
  DrawList list;
  DrawListBuilder().Build(list, 1);
  EXPECT_TRUE(list.translucent.empty());
}

}  // namespace
}  // namespace islet::test
