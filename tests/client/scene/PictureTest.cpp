#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "client/scene/DrawListBuilder.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMotion.h"
#include "engine/ui/UiRect.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet::test {
namespace {

using client::DrawList;
using client::DrawListBuilder;
using client::ScreenRect;
using client::UiItem;
using client::UiItemKind;

// Pictures of a small atlas (tests/fixtures/skin): a 16 x 8 image holding an 8 x 8 frame with
// borders 2, 3, 2, 1 and its pressed look, and a 4 x 4 gem.
class PictureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Instance().SetScreenSize(450, 800);
    layer_ = Node::Create("Layer");
    layer_->AddComponent<CanvasLayer>();
  }
  UiImage* Image(const char* sprite, Vector2 at, Vector2 size) {
    Node* n = Node::Create(sprite, layer_);
    auto* r = n->AddComponent<UiRect>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(at);
    auto* img = n->AddComponent<UiImage>();
    std::string path = std::string("Atlas/UI/") + sprite;
    img->SetSprite(path, SpriteAtlas::Find(path));
    return img;
  }
  const DrawList& Build() {
    builder_.Build(list_, 0);
    return list_;
  }
  const UiItem* Shape(const Node* n) const { return list_.FindUi(n, UiItemKind::Shape); }

  ScopedContentRoot root_{ScopedContentRoot::Fixture("skin")};
  Node* layer_ = nullptr;
  DrawListBuilder builder_;
  DrawList list_;
};

TEST_F(PictureTest, ANineSlicePictureKeepsItsCornersAndAPlainOneMapsItsRegion) {
  auto* wide = Image("Frame", {0, 0}, {200, 100});
  auto* tiny = Image("Frame", {0, 200}, {2, 2});
  auto* gem = Image("Gem", {0, -200}, {40, 40});
  Tick();
  Build();
  const float px = layer_->GetComponent<CanvasLayer>()->ScaleFactor();
  const UiItem* w = Shape(wide->GetNode());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->image, "Atlas/Mini.png");
  EXPECT_TRUE(w->sliced);
  auto quads = client::PictureQuads(*w);
  ASSERT_EQ(quads.size(), 9u);
  ScreenRect b = w->Bounds();
  // The lower left corner piece: the left border wide and the bottom border high, on screen
  // and in the texture (the frame's left two texels, its bottom row).
  const auto& ll = quads[0];
  EXPECT_NEAR(ll.corners[0].x, b.x0, 1e-3);
  EXPECT_NEAR(ll.corners[2].x - ll.corners[0].x, 2 * px, 1e-3);
  EXPECT_NEAR(ll.corners[2].y - ll.corners[0].y, 1 * px, 1e-3);
  EXPECT_NEAR(ll.uv[0].x, 0, 1e-6);
  EXPECT_NEAR(ll.uv[0].y, 1, 1e-6);
  EXPECT_NEAR(ll.uv[2].x, 2.0f / 16, 1e-6);
  EXPECT_NEAR(ll.uv[2].y, 7.0f / 8, 1e-6);
  // The middle piece stretches over the rest.
  const auto& mid = quads[4];
  EXPECT_NEAR(mid.corners[2].x - mid.corners[0].x, (b.x1 - b.x0) - 4 * px, 1e-3);
  EXPECT_NEAR(mid.corners[2].y - mid.corners[0].y, (b.y1 - b.y0) - 4 * px, 1e-3);
  // Smaller than its borders, the corners shrink alike and nothing is left over.
  auto small = client::PictureQuads(*Shape(tiny->GetNode()));
  ASSERT_EQ(small.size(), 4u);
  ScreenRect t = Shape(tiny->GetNode())->Bounds();
  EXPECT_NEAR(small[0].corners[2].x - small[0].corners[0].x, (t.x1 - t.x0) / 2, 1e-3);
  // A plain picture is one quad over its region, tinted by the image's own colour only.
  const UiItem* g = Shape(gem->GetNode());
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->sliced);
  auto one = client::PictureQuads(*g);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].uv[1].x, 0.5f, 1e-6);
  EXPECT_NEAR(one[0].uv[1].y, 0.5f, 1e-6);
  EXPECT_NEAR(one[0].uv[3].x, 0.75f, 1e-6);
  EXPECT_NEAR(one[0].uv[3].y, 1, 1e-6);
  EXPECT_EQ(g->color, Color::White());
  // No label over a picture.
  EXPECT_EQ(list_.FindUi(gem->GetNode(), UiItemKind::Text), nullptr);
}

TEST_F(PictureTest, AMissingPictureDrawsTheStandInWithItsWord) {
  // One names an atlas that does not exist, one an atlas whose image file is missing.
  auto* ghost = Image("Ghost", {0, 0}, {100, 100});
  auto* lost = Image("Lost", {0, 200}, {100, 100});
  Tick();
  Build();
  for (auto [img, word] : {std::pair{ghost, "Boo"}, std::pair{lost, "Lost"}}) {
    const UiItem* s = Shape(img->GetNode());
    ASSERT_NE(s, nullptr) << word;
    EXPECT_TRUE(s->image.empty()) << word;
    EXPECT_EQ(s->color, *Color::FromHex("#0000FF")) << word;
    const UiItem* text = list_.FindUi(img->GetNode(), UiItemKind::Text);
    ASSERT_NE(text, nullptr) << word;
    EXPECT_EQ(text->text, word);
  }
}

TEST_F(PictureTest, AHeldButtonIsDrawnSmallerDarkerAndInItsPressedLook) {
  auto* img = Image("Frame", {0, 0}, {200, 100});
  img->SetColor(*Color::FromHex("#80C0FF"));
  auto* button = img->GetNode()->AddComponent<UiButton>();
  Tick();
  Build();
  const UiItem released = *Shape(img->GetNode());
  Vector2 centre{(released.Bounds().x0 + released.Bounds().x1) / 2, (released.Bounds().y0 + released.Bounds().y1) / 2};
  ASSERT_TRUE(UiEventSystem::Instance().PointerDown(0, centre));
  ASSERT_TRUE(button->Pressed());
  Build();
  const UiItem held = *Shape(img->GetNode());
  EXPECT_LT(held.Bounds().x1 - held.Bounds().x0, released.Bounds().x1 - released.Bounds().x0);
  EXPECT_NEAR((held.Bounds().x0 + held.Bounds().x1) / 2, centre.x, 1e-3);
  EXPECT_LT(held.color.r, released.color.r);
  EXPECT_LT(held.color.b, released.color.b);
  EXPECT_NEAR(held.uv[0], 0.5f, 1e-6);  // the pressed region
  // A drag off the button leaves it released; so does letting go.
  UiEventSystem::Instance().PointerMove(0, {centre.x + 300, centre.y});
  EXPECT_FALSE(button->Pressed());
  UiEventSystem::Instance().PointerUp(0, centre);
  Build();
  EXPECT_EQ(Shape(img->GetNode())->Bounds().x0, released.Bounds().x0);
  EXPECT_EQ(Shape(img->GetNode())->color, released.color);
  // A refused button is not pressed by a finger on it.
  button->SetInteractable(false);
  ASSERT_TRUE(UiEventSystem::Instance().PointerDown(1, centre));
  EXPECT_FALSE(button->Pressed());
  UiEventSystem::Instance().PointerUp(1, centre);
}

TEST_F(PictureTest, ASparklingNodeBurstsOnceWhenShownAndAgainWhenShownAfresh) {
  auto* tip = Image("Gem", {0, 0}, {200, 80});
  auto* motion = tip->GetNode()->AddComponent<UiMotion>();
  motion->SetKind(UiMotionKind::Sparkle);
  // A counter's icon far to the right: the burst sends a gem there.
  Node* counter = Image("Frame", {180, 300}, {40, 40})->GetNode();
  motion->SetFlights({{"Atlas/UI/Gem", counter->Position()}});
  // What a window's first frame already shows has been there all along: no burst.
  Tick();
  Build();
  auto sparkles = [&] {
    int n = 0;
    for (const UiItem& item : list_.ui) n += item.node == nullptr;
    return n;
  };
  EXPECT_EQ(sparkles(), 0);
  // Hidden for a frame, then shown again: the burst starts.
  auto showAfresh = [&] {
    tip->GetNode()->SetActive(false);
    Tick();
    Build();
    tip->GetNode()->SetActive(true);
    Tick();
    Build();
  };
  showAfresh();
  for (int i = 0; i < 5; ++i) Tick();
  Build();
  EXPECT_GT(sparkles(), 0);
  ScreenRect at = Shape(tip->GetNode())->Bounds();
  float far = 0;
  for (const UiItem& item : list_.ui)
    if (!item.node) far = std::max(far, std::fabs(item.Bounds().x0 - (at.x0 + at.x1) / 2));
  EXPECT_GT(far, (at.x1 - at.x0) / 4) << "the sparkles stay in the middle";
  // The gem: a picture of the gem's region, no node, on its way from the tip to the counter.
  auto gem = [&]() -> std::optional<Vector2> {
    for (const UiItem& item : list_.ui)
      if (!item.node && !item.image.empty() && std::fabs(item.uv[0] - 0.5f) < 1e-6f && std::fabs(item.uv[1] - 0.5f) < 1e-6f)
        return Vector2{(item.Bounds().x0 + item.Bounds().x1) / 2, (item.Bounds().y0 + item.Bounds().y1) / 2};
    return std::nullopt;
  };
  const ScreenRect goal = Shape(counter)->Bounds();
  const Vector2 target{(goal.x0 + goal.x1) / 2, (goal.y0 + goal.y1) / 2};
  auto early = gem();
  ASSERT_TRUE(early);
  for (int i = 0; i < 8; ++i) Tick();
  Build();
  auto later = gem();
  ASSERT_TRUE(later);
  EXPECT_LT(Vector2::Distance(*later, target), Vector2::Distance(*early, target));
  for (int i = 0; i < 60; ++i) Tick();  // past its second
  Build();
  EXPECT_EQ(sparkles(), 0);
  showAfresh();
  Tick();
  Build();
  EXPECT_GT(sparkles(), 0);
}

}  // namespace
}  // namespace islet::test
