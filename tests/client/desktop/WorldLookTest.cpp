#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"
#include "support/GlbFixture.h"
#include "support/ScopedContentRoot.h"
#include "support/WindowTest.h"

namespace islet::test {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  float Luma() const { return 0.3f * static_cast<float>(r) + 0.6f * static_cast<float>(g) + 0.1f * static_cast<float>(b); }
};

constexpr Color kSand{0.914f, 0.847f, 0.651f, 1};

// A small world in a hidden 450 x 800 window on the virtual display: the camera and the sun as
// the game's scene has them (the sun shining along +x here, so shadows fall to the right),
// and open sand.
class WorldLookTest : public WindowTest<EngineTest> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    OpenWindow();
    if (HasFatalFailure()) return;
    window_->ApplyScreenSize();
    Node* cam = Node::Create("Main Camera");
    cam->SetTag(Camera::kMainTag);
    cam->SetEulerAngles({50, 0, 0});
    cam->SetPosition(cam->Forward() * -20.0f);
    cam->AddComponent<Camera>()->SetOrthographicSize(8);
    Node::Create("Directional Light")->SetEulerAngles({50, 90, 0});
    ground_ = Node::Create("Ground");
    Node* ground = ground_;
    ground->SetPosition({0, -0.5f, 0});
    auto* sand = ground->AddComponent<MeshRenderer>();
    sand->SetSize({30, 1, 30});
    sand->SetColor(kSand);
  }
  void TearDown() override {
    EngineTest::TearDown();
    window_.reset();
  }
  void Draw() {
    window_->Render();
    pixels_ = window_->Renderer().ReadPixels(450, 800);
  }
  Rgb At(int x, int y) const {
    const unsigned char* px = &pixels_[(static_cast<size_t>(799 - y) * 450 + x) * 3];
    return {px[0], px[1], px[2]};
  }
  Rgb AtWorld(const Vector3& p) const {
    Vector3 s = Camera::Main()->WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  static Node* Box(const Vector3& at, const Vector3& size, const Color& color) {
    Node* n = Node::Create("Box");
    n->SetPosition(at);
    auto* mr = n->AddComponent<MeshRenderer>();
    mr->SetSize(size);
    mr->SetColor(color);
    return n;
  }

  std::vector<unsigned char> pixels_;
  Node* ground_ = nullptr;
};

TEST_F(WorldLookTest, SandInABuildingsShadowIsDarkerThanOpenSandBesideIt) {
  // A building 3 high at the origin: the sun, 50 degrees up, throws its shadow 2.5 beyond
  // its right side.
  Box({0, 1.5f, 0}, {2, 3, 2}, Color{0.55f, 0.37f, 0.2f, 1});
  Tick();
  Draw();
  Rgb shaded = AtWorld({2.2f, 0, 0});
  Rgb open = AtWorld({2.2f, 0, -3.5f});
  EXPECT_LT(shaded.Luma(), open.Luma() * 0.85f) << "shadow " << shaded.Luma() << " open " << open.Luma();
}

// After the first frame the sun's view is drawn at the end of each frame for the next one: a
// building that moves takes its shadow along within two frames.
TEST_F(WorldLookTest, AShadowFollowsItsBuildingFromFrameToFrame) {
  Node* building = Box({0, 1.5f, 0}, {2, 3, 2}, Color{0.55f, 0.37f, 0.2f, 1});
  Tick();
  Draw();
  const float open = AtWorld({2.2f, 0, -4}).Luma();
  building->SetPosition({0, 1.5f, -4});
  Tick();
  Draw();
  Draw();
  EXPECT_LT(AtWorld({2.2f, 0, -4}).Luma(), open * 0.85f) << "the shadow reached the building's new place";
  EXPECT_GT(AtWorld({2.2f, 0, 0}).Luma(), open * 0.95f) << "and left the old one";
}

TEST_F(WorldLookTest, EdgesAreSmoothedWithColoursBetweenTheTwoSides) {
  // A red box turned on the sand: its slanted outline crosses pixels in part.
  Node* box = Box({0, 1, 0}, {3, 2, 3}, Color{0.8f, 0.1f, 0.1f, 1});
  box->SetEulerAngles({0, 0, 25});
  Tick();
  Draw();
  Vector3 centre = Camera::Main()->WorldToScreenPoint({0, 1, 0});
  int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  int between = 0;
  // Where the box meets the sand or its shadow (across or down the screen), a smoothed edge
  // has a pixel that is neither red nor the sand's grey-yellow but a mix of the two.
  auto red = [](Rgb c) { return c.r > 3 * c.g + 20; };
  auto neutral = [](Rgb c) { return std::abs(c.r - c.g) < 50; };
  auto step = [&](Rgb a, Rgb mid, Rgb b) {
    return ((red(a) && neutral(b)) || (red(b) && neutral(a))) && !red(mid) && !neutral(mid);
  };
  for (int y = cy - 120; y <= cy + 120; ++y)
    for (int x = cx - 120; x <= cx + 120; ++x) {
      between += step(At(x - 1, y), At(x, y), At(x + 1, y));
      between += step(At(x, y - 1), At(x, y), At(x, y + 1));
    }
  EXPECT_GT(between, 20);
}

TEST_F(WorldLookTest, TheSeaMovesFromOneSecondToTheNext) {
  Node* sea = Node::Create("Sea");
  sea->SetPosition({0, -0.3f, 0});
  sea->AddComponent<MeshRenderer>()->SetSize({200, 0.01f, 200});
  Engine::DestroyImmediate(ground_);
  Tick();
  Draw();
  std::vector<unsigned char> before = pixels_;
  Advance(1);
  Draw();
  long changed = 0;
  for (size_t i = 0; i < pixels_.size(); i += 3)
    changed += std::abs(pixels_[i] - before[i]) + std::abs(pixels_[i + 1] - before[i + 1]) + std::abs(pixels_[i + 2] - before[i + 2]) > 6;
  EXPECT_GT(changed, static_cast<long>(pixels_.size() / 3 / 10)) << "pixels that changed";
}

TEST_F(WorldLookTest, AWalkingFigureChangesShapeNotOnlyPlace) {
  app::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Models");
  // The body slides up over the walk's pass while the legs stay where they stand.
  std::ofstream(dir.Path() / "Models/Walker.glb", std::ios::binary) << FigureGlb("Walker", 2, {{"Move", 2}}, {"LegL"}, 1, true);
  ScopedContentRoot root(dir.Path());
  Node* model = Node::Create("Model");
  auto* anim = model->AddComponent<Animator>();
  anim->Load(nlohmann::json::parse(R"({"defaultState": "Move", "states": [{"name": "Move", "duration": 1}]})"));
  Node* body = Node::Create("Body", model);
  body->AddComponent<MeshRenderer>()->Load(nlohmann::json::parse(R"({"model": "Models/Walker.glb"})"));
  Tick();
  // The figure's pixels (white, where the sand is yellow) around it at two moments, each set
  // to its own corner.
  auto silhouette = [&](float phase) {
    anim->Play("Move", 0, phase);
    Draw();
    std::vector<std::pair<int, int>> px;
    Vector3 at = Camera::Main()->WorldToScreenPoint({1, 1, 0});
    int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
    for (int y = cy - 120; y < cy + 120; ++y)
      for (int x = cx - 100; x < cx + 100; ++x)
        if (Rgb c = At(x, y); c.b > c.r * 0.9f && c.Luma() > 100) px.emplace_back(x, y);
    int x0 = 450, y0 = 800;
    for (auto [x, y] : px) x0 = std::min(x0, x), y0 = std::min(y0, y);
    for (auto& [x, y] : px) x -= x0, y -= y0;
    return px;
  };
  auto still = silhouette(0.1f);
  auto stepped = silhouette(0.6f);
  ASSERT_GT(still.size(), 100u);
  EXPECT_NE(still, stepped);
  EXPECT_GT(std::abs(static_cast<long>(still.size()) - static_cast<long>(stepped.size())), 100);
}

}  // namespace
}  // namespace islet::test
