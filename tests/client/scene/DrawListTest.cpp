/*
 * Checks that a scene of nodes turns into the expected draw list, then tests the fixed-step clock,
 * the UTF-8 and glyph code and the font loader on their own. The scene tests share one path: set
 * up nodes on a 450 by 800 screen, Tick() once, call Build(), then compare the list with numbers
 * worked out by hand. Build() makes a new builder at time 0 for each list, so no list depends on
 * what a builder kept from an earlier frame.
 */
#include <gtest/gtest.h>

#include "client/gl/FontFile.h"
#include "client/gl/TextAtlas.h"
#include "client/scene/DrawListBuilder.h"
#include "client/scene/FixedStepClock.h"
#include "client/scene/Utf8.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

using client::DrawList;
using client::DrawListBuilder;
using client::UiItemKind;

class DrawListTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Instance().SetScreenSize(450, 800);
  }
  DrawList Build() {
    DrawList list;
    DrawListBuilder().Build(list, 0);
    return list;
  }
  // Where the renderer puts a world point: clip space to pixels, origin bottom left.
  static Vector2 Pixel(const DrawList& list, const Vector3& world) {
    // Maps -1..1 onto the list's own size, so with a width of 450 and a height of 800 an ndc of
    // (0, 0) gives (225, 400).
    Vector3 ndc = list.viewProjection.TransformPoint(world);
    return {(ndc.x + 1) * 0.5f * static_cast<float>(list.width), (ndc.y + 1) * 0.5f * static_cast<float>(list.height)};
  }
  static Node* Rect(Node* parent, const char* name, Vector2 at, Vector2 size) {
    Node* n = Node::Create(name, parent);
    auto* r = n->AddComponent<UiRect>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(at);
    return n;
  }
};

TEST_F(DrawListTest, WorldPointsLandWhereTheCameraSaysAndTapsComeBackToThem) {
  Node* camNode = Node::Create("Main Camera");
  camNode->SetTag(Camera::kMainTag);
  camNode->SetPosition({-4, 0, 0});
  camNode->SetEulerAngles({50, 20, 0});
  auto* cam = camNode->AddComponent<Camera>();
  cam->SetOrthographicSize(15);
  Node* box = Node::Create("Box");
  box->SetPosition({3, 1, -2});
  box->SetEulerAngles({0, 35, 10});
  box->SetLocalScale({2, 1, 1});
  auto* mr = box->AddComponent<MeshRenderer>();
  mr->SetSize({1, 2, 3});
  Tick();

  DrawList list = Build();
  ASSERT_TRUE(list.hasCamera);
  ASSERT_EQ(list.opaque.size(), 1u);
  const auto& model = list.opaque[0].model;
  // Corners are given in the unit cube, so the model matrix has to carry the renderer's size as
  // well as the node's transform. With size (1, 2, 3) the corner (0.5, 0.5, 0.5) stands for (0.5,
  // 1, 1.5) in the node's space, before the node's own scale of 2 along x.
  for (Vector3 corner : {Vector3{-0.5f, -0.5f, -0.5f}, Vector3{0.5f, 0.5f, 0.5f}, Vector3{0.5f, -0.5f, 0.5f}}) {
    Vector3 world = model.TransformPoint(corner);
    // The drawn corner is the corner of the renderer's box on the node.
    Vector3 expected = box->TransformPoint(Vector3::Scale(corner, mr->Size()));
    EXPECT_NEAR(Vector3::Distance(world, expected), 0, 1e-4);
    Vector2 px = Pixel(list, world);
    Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(px.x, screen.x, 1e-2);
    EXPECT_NEAR(px.y, screen.y, 1e-2);
    // The way back starts from the drawn pixel, not from WorldToScreenPoint, so drawing and
    // tapping are held to the same mapping. The ray starts at the near plane while screen.z counts
    // from the camera, hence the near distance is taken off before walking along it.
    Ray ray = cam->ScreenPointToRay(px);
    EXPECT_NEAR(Vector3::Distance(ray.GetPoint(screen.z - cam->NearClip()), world), 0, 1e-3);
  }
}

TEST_F(DrawListTest, TranslucentShapesComeBackToFrontAfterOpaqueOnes) {
  Node* camNode = Node::Create("Main Camera");
  camNode->AddComponent<Camera>();
  // Made in the order 2, 8, 5, so neither creation order nor its reverse gives the expected 8, 5,
  // 2. The alpha of 0.4 is what puts these shapes in the translucent list.
  for (float z : {2.0f, 8.0f, 5.0f}) {
    Node* n = Node::Create("Ghost");
    n->SetPosition({0, 0, z});
    n->AddComponent<MeshRenderer>()->SetColor({1, 1, 1, 0.4f});
  }
  Node* hidden = Node::Create("Hidden");
  hidden->AddComponent<MeshRenderer>();
  hidden->SetActive(false);
  Node* capsule = Node::Create("Capsule");
  auto* mr = capsule->AddComponent<MeshRenderer>();
  mr->SetShape(PrimitiveShape::Capsule);
  mr->SetSize({1, 3, 1});
  Tick();

  DrawList list = Build();
  ASSERT_EQ(list.translucent.size(), 3u);
  EXPECT_FLOAT_EQ(list.translucent[0].depth, 8);
  EXPECT_FLOAT_EQ(list.translucent[1].depth, 5);
  EXPECT_FLOAT_EQ(list.translucent[2].depth, 2);
  // The capsule is a body and two caps; the hidden node draws nothing.
  ASSERT_EQ(list.opaque.size(), 3u);
  EXPECT_EQ(list.opaque[0].shape, PrimitiveShape::Cylinder);
  // The last piece is the upper cap. Its highest point must sit at half the capsule's height of 3,
  // so the caps lie inside the given size and do not add to it.
  float top = list.opaque[2].model.TransformPoint({0, 0.5f, 0}).y;
  EXPECT_NEAR(top, 1.5f, 1e-5);
}

TEST_F(DrawListTest, UiItemsFollowTheTreeLayersClipsAndOpacity) {
  Node* upper = Node::Create("Upper");
  // The layer made first gets the higher order, so its image comes last in the list only if the
  // sort order outranks creation order.
  upper->AddComponent<CanvasLayer>()->SetSortOrder(5);
  Node* lower = Node::Create("Lower");
  lower->AddComponent<CanvasLayer>()->SetSortOrder(1);
  Node* top = Rect(upper, "Top", {0, 0}, {100, 100});
  top->AddComponent<UiImage>()->SetColor({1, 0, 0, 1});
  Node* panel = Rect(lower, "Panel", {0, 0}, {200, 200});
  panel->AddComponent<UiImage>()->SetColor({0, 0, 1, 1});
  panel->AddComponent<RectClip>();
  panel->AddComponent<OpacityGroup>()->SetAlpha(0.5f);
  // Spans 50 to 150 units across while the panel ends at 100, so half of it lies outside the clip.
  Node* half = Rect(panel, "Half", {100, 0}, {100, 100});  // sticks out on the right
  half->AddComponent<UiImage>();
  half->AddComponent<Shadow>()->SetEffectDistance({4, -4});
  Node* away = Rect(panel, "Away", {400, 0}, {50, 50});  // wholly clipped
  away->AddComponent<UiImage>();
  Node* label = Rect(panel, "Label", {0, -50}, {200, 40});
  auto* text = label->AddComponent<UiText>();
  text->SetText("任务完成!");
  text->SetFontSize(28);
  Tick();

  DrawList list = Build();
  // 750 canvas units across 450 pixels: 0.6 pixels a unit, centred on (225, 400).
  std::vector<const Node*> order;
  for (auto& item : list.ui) order.push_back(item.node);
  // A parent comes before its children and siblings keep their order. Half appears twice, as
  // shadow and as image, and Away is left out altogether.
  ASSERT_EQ(order, (std::vector<const Node*>{panel, half, half, label, top}));
  const auto& p = list.ui[0];
  // The panel reaches 100 units each way, which is 60 pixels: 225 - 60 = 165 and 400 - 60 = 340
  // for the lower left corner, 285 and 460 for the upper right.
  EXPECT_NEAR(p.corners[0].x, 165, 1e-3);
  EXPECT_NEAR(p.corners[0].y, 340, 1e-3);
  EXPECT_NEAR(p.corners[2].x, 285, 1e-3);
  EXPECT_NEAR(p.corners[2].y, 460, 1e-3);
  // A RectClip clips what is below its node, not the image on the node itself. The OpacityGroup
  // differs: it also fades the image beside it, from 1 to 0.5.
  EXPECT_FALSE(p.clipped);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);
  // The shadow comes first, offset by its distance; both are clipped to the panel.
  const auto& shadow = list.ui[1];
  const auto& image = list.ui[2];
  // The effect distance is in canvas units and scales like the rest: 4 * 0.6 = 2.4 pixels to the
  // right and as many down.
  EXPECT_NEAR(shadow.corners[0].x - image.corners[0].x, 2.4f, 1e-3);
  EXPECT_NEAR(shadow.corners[0].y - image.corners[0].y, -2.4f, 1e-3);
  // The group's 0.5 multiplies the shadow's own alpha, which accounts for the other half.
  EXPECT_FLOAT_EQ(shadow.color.a, 0.25f);
  EXPECT_TRUE(image.clipped);
  EXPECT_NEAR(image.clip.x1, 285, 1e-3);
  const auto& t = list.ui[3];
  EXPECT_EQ(t.kind, UiItemKind::Text);
  EXPECT_EQ(t.text, "任务完成!");
  EXPECT_NEAR(t.fontPixels, 28 * 0.6f, 1e-3);
  EXPECT_FLOAT_EQ(list.ui[4].color.r, 1);
  // A hidden subtree and a fully transparent group draw nothing.
  panel->GetComponent<OpacityGroup>()->SetAlpha(0);
  top->SetActive(false);
  EXPECT_TRUE(Build().ui.empty());
}

TEST_F(DrawListTest, SpritesGiveTheirShapeFillAndLabel) {
  Node* layer = Node::Create("Layer");
  layer->AddComponent<CanvasLayer>();
  auto* bar = Rect(layer, "Bar", {0, 0}, {100, 20})->AddComponent<UiImage>();
  bar->SetFilled(true);
  bar->SetFillMethod(FillMethod::Radial360);
  bar->SetFillAmount(0.25f);
  auto* empty = Rect(layer, "Empty", {0, 50}, {100, 20})->AddComponent<UiImage>();
  empty->SetFilled(true);
  empty->SetFillAmount(0);
  // A task's sprite draws its rendered icon; the plain stand-in with its word is the picture
  // tests' case.
  auto* icon = Rect(layer, "Icon", {0, -100}, {100, 100})->AddComponent<UiImage>();
  icon->SetSprite("Atlas/UI/M03", SpriteAtlas::Find("Atlas/UI/M03"));
  auto* stone = Rect(layer, "Stone", {0, -200}, {50, 50})->AddComponent<UiImage>();
  stone->SetSprite("Atlas/UI/Stone", SpriteAtlas::Find("Atlas/UI/Stone"));
  Tick();
  DrawList list = Build();
  // Four images give three items, so the count also shows that neither sprite brought a label with
  // it.
  ASSERT_EQ(list.ui.size(), 3u);  // an empty fill draws nothing
  EXPECT_TRUE(list.ui[0].filled);
  EXPECT_EQ(list.ui[0].fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(list.ui[0].fillAmount, 0.25f);
  // Without a sprite the items below would not be testing the picture path, so the lookup is
  // checked first.
  ASSERT_NE(icon->GetSprite(), nullptr);
  EXPECT_EQ(list.ui[1].node, icon->GetNode());
  EXPECT_FALSE(list.ui[1].image.empty());
  EXPECT_EQ(list.ui[2].node, stone->GetNode());
  EXPECT_FALSE(list.ui[2].image.empty());
  // Two sprites may share one atlas image, so the image name is joined with the left edge of the
  // region; the pair must differ in at least one of them.
  EXPECT_NE(list.ui[1].image + std::to_string(list.ui[1].uv[0]),
            list.ui[2].image + std::to_string(list.ui[2].uv[0]));
}

TEST(FixedStepClockTest, RealTimeBecomesWholeStepsAndAStallIsDropped) {
  struct Case {
    std::vector<double> frames;
    std::vector<int> steps;
  };
  // A step is about 0.0333 s. The first case reaches it only with the third frame, at 0.035. In
  // the second, two frames of 1/60 make exactly one step and the third is left waiting.
  const double step = 1.0 / 30;
  for (const Case& c : {Case{{0.01, 0.01, 0.015}, {0, 0, 1}},        // slow accumulation
                        Case{{1.0 / 60, 1.0 / 60, 1.0 / 60}, {0, 1, 0}},  // a 60 Hz display
                        Case{{5.0, step}, {4, 1}}}) {                    // a stall runs 4, then on
    // A new clock for each case keeps leftover time from leaking into the next. With the limit of
    // 4, a stall of 5 s runs 4 steps instead of 150, and the following frame gives 1, which shows
    // that the backlog is gone.
    client::FixedStepClock clock(step, 4);
    std::vector<int> got;
    for (double f : c.frames) got.push_back(clock.Advance(f));
    EXPECT_EQ(got, c.steps);
  }
}

TEST(TextAtlasTest, DecodesUtf8AndDrawsChineseGlyphsFromTheInstalledFont) {
  // The byte 0xFF can't occur in UTF-8. It must become one U+FFFD and use up one byte only, so
  // that the '!' after it is still read.
  std::string s = "任a\xFF!";
  size_t pos = 0;
  std::vector<uint32_t> cps;
  while (pos < s.size()) cps.push_back(client::NextCodepoint(s, pos));
  EXPECT_EQ(cps, (std::vector<uint32_t>{0x4EFB, 'a', 0xFFFD, '!'}));

  std::string error;
  auto font = client::FontFile::Load(error);
  ASSERT_TRUE(font) << error;
  client::TextAtlas atlas;
  // The font bytes are moved into the atlas, so font->data is not to be read after this.
  ASSERT_TRUE(atlas.Load(std::move(font->data)));
  for (uint32_t cp : {0x4EFBu, 0x52A1u, 0x5B8Cu, 0x6210u}) {  // 任务完成
    EXPECT_TRUE(atlas.Has(cp));
    const auto* g = atlas.Get(cp, 24);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->x1 - g->x0, 10);
    int ink = 0;
    // The glyph's u and v are fractions of the atlas side; times kSize they give texel columns and
    // rows in a bitmap stored row by row. Counting texels above 128 tells a drawn glyph from a
    // blank cell, which could have a proper size too.
    for (int y = static_cast<int>(g->v0 * atlas.kSize); y < static_cast<int>(g->v1 * atlas.kSize); ++y)
      for (int x = static_cast<int>(g->u0 * atlas.kSize); x < static_cast<int>(g->u1 * atlas.kSize); ++x)
        ink += atlas.Bitmap()[static_cast<size_t>(y) * atlas.kSize + x] > 128;
    EXPECT_GT(ink, 20);
  }
}

TEST(FontFileTest, AMissingFontNamesThePackageToInstall) {
  // The environment belongs to the whole process, so the variable is removed right after Load()
  // and before the checks, where later tests can't meet the bad path.
  setenv("ISLET_FONT", "/nonexistent/font.ttc", 1);
  std::string error;
  auto font = client::FontFile::Load(error);
  unsetenv("ISLET_FONT");
  EXPECT_FALSE(font);
  EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos) << error;
}

}  // namespace
}  // namespace islet::test
