/*
 * Checks that emitters, people at work and rising land put particles into the draw list, and that
 * the batch turns these into at most two draw calls. A test passes one DrawListBuilder to several
 * Build() calls with the time in seconds, changes the scene in between and counts what lies near a
 * place. Particles come in two kinds, additive ones for sparks and glow and blended ones for
 * smoke, dust and spray, and the tests tell effects apart by that flag.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include "client/scene/DrawListBuilder.h"
#include "client/scene/ParticleBatch.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

using client::DrawList;
using client::DrawListBuilder;
using client::ParticleBatch;

class ParticleDrawTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Instance().SetScreenSize(450, 800);
    cam_ = Node::Create("Main Camera");
    cam_->SetTag(Camera::kMainTag);
    cam_->SetEulerAngles({50, 20, 0});
    // Backs the camera 20 units away along its own view, which keeps the world origin in the
    // middle of the picture. The angles have to be set first, because Forward() depends on them.
    cam_->SetPosition(cam_->Forward() * -20.0f);
    cam_->AddComponent<Camera>()->SetOrthographicSize(15);
  }
  // A worker of the shipped models in `state` at `at`, as the prefabs make one.
  static Node* Worker(const Vector3& at, const std::string& state) {
    Node* model = Node::Create("Model");
    model->SetPosition(at);
    auto* anim = model->AddComponent<Animator>();
    // Forging and FillIsland are the states that set off effects; Idle is the one that must not.
    anim->Load(nlohmann::json::parse(R"({"defaultState": "Idle", "states": [{"name": "Idle", "duration": 1},
        {"name": "Forging", "duration": 1}, {"name": "FillIsland", "duration": 1}]})"));
    anim->Play(state);
    Node::Create("Body", model)->AddComponent<MeshRenderer>()->Load(nlohmann::json::parse(R"({"model": "Models/Worker_0.glb"})"));
    Node::Create("Trans1", model);
    return model;
  }
  static Node* Modelled(const std::string& name, const Vector3& at, const std::string& path) {
    Node* n = Node::Create(name);
    n->SetPosition(at);
    n->AddComponent<MeshRenderer>()->Load(nlohmann::json{{"model", path}});
    return n;
  }
  // One build of the frame at `seconds`.
  DrawList Build(DrawListBuilder& builder, double seconds) {
    DrawList list;
    builder.Build(list, seconds);
    return list;
  }
  // How many particles lie within `radius` of `at` (across the ground), and how many add.
  static std::pair<int, int> Near(const DrawList& list, const Vector3& at, float radius) {
    // Only x and z count, so smoke high above a chimney is still near it. The first number
    // includes the additive particles; callers subtract the second to get the blended ones.
    int all = 0, added = 0;
    for (const auto& p : list.particles)
      if (Vector2::Distance({p.at.x, p.at.z}, {at.x, at.z}) <= radius) {
        ++all;
        added += p.additive;
      }
    return {all, added};
  }
  Node* cam_ = nullptr;
};

TEST_F(ParticleDrawTest, EmittersDrawCameraFacingSpotsInAtMostTwoCallsAndNothingOnceStopped) {
  Node* sparkle = Node::Create("Level_Up(Clone)");
  sparkle->AddComponent<ParticleEmitter>();
  Node* dust = Node::Create("CollectionFX");
  dust->SetPosition({4, 0, 0});
  auto* dustFx = dust->AddComponent<ParticleEmitter>();
  for (int i = 0; i < 20; ++i) Node::Create("GetFX")->AddComponent<ParticleEmitter>();
  Tick();
  DrawListBuilder builder;
  // The counts must hold at the very start, shortly after and seconds later, so the emitters have
  // to keep their particles coming.
  for (double seconds : {0.0, 0.37, 5.2}) {
    DrawList list = Build(builder, seconds);
    int sparkles = 0, chips = 0;
    for (const auto& p : list.particles) (p.additive ? sparkles : chips)++;
    EXPECT_GT(sparkles, 100) << seconds;
    EXPECT_GT(chips, 5) << seconds;
    EXPECT_TRUE(list.opaque.empty());
    EXPECT_TRUE(list.translucent.empty());
    ParticleBatch batch;
    batch.Build(list);
    // With 22 emitters in the scene, two calls mean that particles are grouped by the way they
    // blend, not by emitter.
    EXPECT_EQ(batch.DrawCalls(), 2);
    // A particle is two triangles, so 6 vertices: 100 particles would fill 600 * kFloatsPerVertex
    // floats over the two buffers together.
    ASSERT_EQ(batch.blended.size() + batch.added.size(), list.particles.size() * 6 * ParticleBatch::kFloatsPerVertex);
    // Every quad faces the camera: its corners differ only across the view.
    for (size_t v = 0; v + 6 * ParticleBatch::kFloatsPerVertex <= batch.added.size(); v += 6 * ParticleBatch::kFloatsPerVertex) {
      Vector3 a{batch.added[v], batch.added[v + 1], batch.added[v + 2]};
      // The third vertex of the same quad. A quad facing the camera has no extent along the view,
      // so the step from the first vertex to this one has a zero dot product with Forward().
      size_t w = v + 2 * ParticleBatch::kFloatsPerVertex;
      Vector3 c{batch.added[w], batch.added[w + 1], batch.added[w + 2]};
      EXPECT_NEAR(Vector3::Dot(c - a, cam_->Forward()), 0, 1e-4);
    }
    // The blended spots are drawn back to front.
    std::vector<float> depths;
    for (size_t v = 0; v < batch.blended.size(); v += 6 * ParticleBatch::kFloatsPerVertex)
      depths.push_back(Vector3::Dot(Vector3{batch.blended[v], batch.blended[v + 1], batch.blended[v + 2]}, cam_->Forward()));
    // Read from the end, the depths must not fall, so the farthest quad comes first. Blending
    // depends on that order; adding light does not, so the other buffer isn't checked for it.
    EXPECT_TRUE(std::is_sorted(depths.rbegin(), depths.rend()));
  }
  // One emitter is stopped and another switched off with its node. The blended chips must go,
  // while the GetFX emitters run on.
  dustFx->Stop();
  sparkle->SetActive(false);
  DrawList list = Build(builder, 1);
  for (const auto& p : list.particles) EXPECT_TRUE(p.additive) << "only the rising sparkles are left";
}

TEST_F(ParticleDrawTest, WorkShowsItselfForgingSmokesAndSparksDiggingRaisesDustAndAFillChurnsAndGlows) {
  Node* forge = Modelled("Forge", {-6, 0, 0}, "Models/Forge_1.glb");
  // The marker stands on the land's shore; the sea beyond it churns.
  Node* ground = Node::Create("Ground");
  // The ground covers x from 0 to 7 and z from -4 to 4, with its top at y 0. The marker at x 6 is
  // thus one unit inside the shore.
  ground->SetPosition({3.5f, -0.5f, 0});
  ground->AddComponent<MeshRenderer>()->SetSize({7, 1, 8});
  Node* marker = Node::Create("reclamation_2");
  marker->SetPosition({6, 0, 0});
  Modelled("Model", {6, 0.8f, 0}, "Models/FillMarker.glb")->SetParent(marker);
  // The smith stands about 1.8 units from the forge and the digger about 1.4 from the marker. The
  // two places are 12 apart, so circles of radius 4 around them share no particles.
  Node* smith = Worker({-5, 0, 1.5f}, "Idle");
  Node* digger = Worker({5, 0, 1}, "Idle");
  Tick();
  DrawListBuilder builder;
  DrawList idle = Build(builder, 0.5);
  EXPECT_EQ(Near(idle, forge->Position(), 4).first, 0) << "a forge nobody works smokes not";
  EXPECT_EQ(Near(idle, marker->Position(), 4).first, 0) << "a marker nobody digs at is still";

  smith->GetComponent<Animator>()->Play("Forging");
  digger->GetComponent<Animator>()->Play("FillIsland");
  Tick();
  // Built for the same 0.5 s as the idle frame, so what is new comes from the workers' states and
  // not from the time.
  DrawList working = Build(builder, 0.5);
  auto [atForge, sparks] = Near(working, forge->Position(), 4);
  EXPECT_GT(sparks, 5) << "sparks off the anvil";
  EXPECT_GT(atForge - sparks, 5) << "smoke out of the chimney";
  auto [atFill, glow] = Near(working, marker->Position(), 2.5f);
  EXPECT_GT(glow, 1) << "the marker glows";
  EXPECT_GT(atFill - glow, 5) << "dust";
  // Centred 1.8 units beyond the shore at x 7. This circle overlaps the one around the marker, so
  // a particle may count in both.
  auto [offshore, added] = Near(working, {8.8f, 0, 0}, 2.5f);
  EXPECT_GT(offshore - added, 10) << "the sea churns off the shore";
  ParticleBatch batch;
  batch.Build(working);
  EXPECT_EQ(batch.DrawCalls(), 2);
}

TEST_F(ParticleDrawTest, ALandRisingOutOfTheSeaSplashesAlongItsShoresUntilItReachesItsAnchor) {
  Node* anchor = Node::Create("T02");
  anchor->SetPosition({2, 0, 0});
  Node* land = Node::Create("Land", anchor);
  Node* ground = Node::Create("Ground", land);
  ground->AddComponent<MeshRenderer>()->SetSize({8, 1, 8});
  // Lowers the land 2 units below its anchor, and that gap is what makes it a rising land. Its
  // ground spans x -2 to 6 and z -4 to 4, so (6, 0, 4) below is one of its corners.
  land->SetLocalPosition({0, -2, 0});
  Tick();
  DrawListBuilder builder;
  DrawList rising = Build(builder, 0.1);
  EXPECT_GT(Near(rising, {6, 0, 4}, 1.5f).first, 3) << "a corner of the shore splashes";
  EXPECT_GT(rising.particles.size(), 40u);
  EXPECT_TRUE(rising.risenLands.empty()) << "the sea over a rising land shows";
  land->SetLocalPosition({0, 0, 0});
  // The land now sits level with its anchor. The same builder, which has just drawn the splashes,
  // must drop them in the very next frame.
  DrawList risen = Build(builder, 0.2);
  EXPECT_TRUE(risen.particles.empty()) << "a land at rest does not";
  ASSERT_EQ(risen.risenLands.size(), 1u) << "the sea under a land at rest is hidden";
  // Given as least x, least z, greatest x, greatest z: the anchor's x of 2 less and plus half the
  // width of 8 gives -2 and 6.
  EXPECT_EQ(risen.risenLands[0], (std::array<float, 4>{-2, -4, 6, 4}));
}

}  // namespace
}  // namespace islet::test
