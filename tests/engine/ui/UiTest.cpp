/*
 * Exercises the UI layer from layout up to the finger: canvas scaling and anchored rects, hit
 * tests across layers, button and opacity group rules, clicks by node path, pointer events and
 * scroll views. The tests build a small node tree under one or more layers, change it, then read
 * back positions, hit nodes or counters. Three scales meet here: rects work in canvas units,
 * pointer calls take screen points, which Screen converts from a canvas position, and world
 * positions span ten units over the canvas height.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiPath.h"
#include "support/EngineTest.h"
#include "support/UiTestScene.h"

namespace islet::test {
namespace {

class UiTest : public EngineTest {};

// The canvas is measured against 750 by 1334. Matching the width at 1080 by 1920 means a scale of
// 1080 / 750 = 1.44, so the width comes out exact and the height only nearly so; with match 1 it
// is the other way round.
TEST_F(UiTest, ScalerMatchesWidthOrHeightAndUiSpaceSpansTenUnits) {
  Input::Instance().SetScreenSize(1080, 1920);
  Node* layer = MakeLayer("NormalPanel", 0);
  auto* canvas = layer->GetComponent<CanvasLayer>();
  EXPECT_FLOAT_EQ(canvas->CanvasSize().x, 750);  // match width
  canvas->SetMatch(1);
  EXPECT_FLOAT_EQ(canvas->CanvasSize().y, 1334);

  // A top-right anchored element keeps its corner; its world y is in the -5..+5 band.
  Node* n = Node::Create("Corner", layer);
  auto* r = n->AddComponent<UiRect>();
  r->SetAnchors({1, 1}, {1, 1});
  r->SetPivot({1, 1});
  r->SetAnchoredPosition({0, 0});
  EXPECT_NEAR(n->Position().y, 5, 1e-4);
  Input::Instance().SetScreenSize(1536, 2048);
  // The frame lets the layer take up the new screen size. The height still spans ten units, so
  // half the width becomes 5 * 1536 / 2048 = 3.75.
  Tick();
  EXPECT_NEAR(n->Position().y, 5, 1e-4);
  EXPECT_NEAR(n->Position().x, 5 * 1536.0 / 2048, 1e-4);
  EXPECT_EQ(r->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(UiTest, AnchoredPositionFollowsDirectMovesAndSurvivesReparenting) {
  Node* layer = MakeLayer("NormalPanel", 0);
  Node* box = MakeImage(layer, "Box", {0, 0}, {200, 200});
  Node* child = Node::Create("Child", box);
  auto* r = child->AddComponent<UiRect>();
  r->SetAnchors({0.5f, 1}, {0.5f, 1});
  r->SetAnchoredPosition({0, -10});
  // The anchor is the top edge of the 200 high box, 100 above its centre, so 10 below it is a
  // local y of 90. At a height of 400 the same offset gives 190.
  EXPECT_NEAR(child->LocalPosition().y, 90, 1e-4);

  box->GetComponent<UiRect>()->SetSizeDelta({200, 400});  // children follow the parent's size
  EXPECT_NEAR(child->LocalPosition().y, 190, 1e-4);

  child->SetPosition(child->Position() + Vector3{0, 1, 0});  // one UI-space unit up
  // A direct move is written back into the anchored position. The canvas is 1334 high for ten
  // world units, so one unit is 133.4 and y goes from -10 to 123.4.
  EXPECT_NEAR(r->AnchoredPosition().y, -10 + 133.4f, 1e-2);

  // Built away from any layer, placed under one later: the anchored position holds.
  Node* loose = Node::Create("Loose");
  Node* top = Node::Create("Top", loose);
  auto* tr = top->AddComponent<UiRect>();
  tr->SetAnchors({0.5f, 1}, {0.5f, 1});
  tr->SetAnchoredPosition({0, -50});
  // The parent gets its rect only after the child was placed. Stretched with no inset it fills the
  // layer, whose top edge is 1334 / 2 = 667 above the centre, so the child has to end up at 617.
  loose->AddComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
  loose->GetComponent<UiRect>()->SetSizeDelta({0, 0});
  loose->SetActive(false);
  loose->SetParent(layer, false);
  loose->SetActive(true);
  EXPECT_NEAR(top->LocalPosition().y, 667 - 50, 1e-3);
}

TEST_F(UiTest, NestedStretchFollowsEveryResizeDownTheTree) {
  Node* layer = MakeLayer("NormalPanel", 0);
  auto* canvas = layer->GetComponent<CanvasLayer>();
  auto stretch = [](Node* parent, const char* name, float inset) {
    auto* r = Node::Create(name, parent)->AddComponent<UiRect>();
    // Anchors on opposite corners make the size delta relative to the parent: an inset of 100
    // gives a rect 100 units smaller than the parent in both directions.
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({-inset, -inset});
    return r;
  };
  UiRect* a = stretch(layer, "A", 100);
  UiRect* b = stretch(a->GetNode(), "B", 50);
  auto* c = Node::Create("C", b->GetNode())->AddComponent<UiRect>();
  c->SetAnchors({1, 1}, {1, 1});
  c->SetPivot({1, 1});
  c->SetAnchoredPosition({0, 0});
  Node* corner = c->GetNode();
  // C sits on B's top right corner, half of B's size away from B's centre. On a canvas 750 wide,
  // an inset of 100 leaves B 750 - 100 - 50 = 600 wide and x at 300; an inset of 300 leaves 400
  // and x at 200. C's own anchors coincide, so its width stays 100 whatever its parents do. The
  // canvas size is read on each call, which lets the check serve after the screen change too.
  auto expectCorner = [&](float inset) {
    Vector2 half = (canvas->CanvasSize() - Vector2{inset + 50, inset + 50}) * 0.5f;
    EXPECT_NEAR(corner->LocalPosition().x, half.x, 1e-3);
    EXPECT_NEAR(corner->LocalPosition().y, half.y, 1e-3);
    EXPECT_NEAR(c->Size().x, 100, 1e-3);
  };
  expectCorner(100);
  a->SetSizeDelta({-300, -300});  // the grandchild is placed from the new sizes
  expectCorner(300);
  Input::Instance().SetScreenSize(1536, 2048);  // and from the layer's new canvas
  Tick();
  expectCorner(300);
}

TEST_F(UiTest, HitTestGoesTopLayerDownThenLastSiblingFirst) {
  Node* normal = MakeLayer("NormalPanel", 0);
  Node* tips = MakeLayer("TipsPanel", 2);
  Node* modal = MakeLayer("ModalPanel", 1);
  Node* a = MakeImage(normal, "A", {0, 0}, {300, 300});
  Node* b = MakeImage(normal, "B", {0, 0}, {100, 100});
  Node* m = MakeImage(modal, "M", {0, 0}, {200, 200});
  Node* tip = MakeImage(tips, "Tip", {0, 0}, {50, 50});
  tip->GetComponent<UiImage>()->SetRaycastTarget(false);  // passes taps

  auto hit = [&](Vector2 canvas) {
    Graphic* g = UiEventSystem::HitTest(Screen(normal, canvas));
    return g ? g->GetNode() : nullptr;
  };
  // The tip is on top but lets taps through, so M is hit. At x 120 the point is outside M and B,
  // with half widths of 100 and 50, but inside A with 150; x 200 is outside all three.
  EXPECT_EQ(hit({0, 0}), m);
  EXPECT_EQ(hit({120, 0}), a);
  m->SetActive(false);
  EXPECT_EQ(hit({0, 0}), b);
  // The last sibling is on top, so making B the first one puts A over it.
  b->SetAsFirstSibling();
  EXPECT_EQ(hit({0, 0}), a);
  EXPECT_EQ(hit({200, 0}), nullptr);
  // Order 5 lifts this layer over the modal one at 1, so A wins even with M active again.
  normal->GetComponent<CanvasLayer>()->SetSortOrder(5);
  m->SetActive(true);
  EXPECT_EQ(hit({0, 0}), a);
}

TEST_F(UiTest, ButtonRules) {
  Node* layer = MakeLayer("NormalPanel", 0);
  int clicks = 0;
  UiButton* button = MakeButton(layer, "Btn", {0, 0}, {100, 100}, clicks);
  auto* image = button->GetNode()->GetComponent<UiImage>();
  image->SetColor(Color::FromHexOr("#23DC5B"));

  // Click returns whether the button took the click. A button that is not interactable, is
  // disabled or sits on an inactive node refuses and runs no listener, so the counter stays at
  // this first click.
  EXPECT_TRUE(button->Click());
  button->SetInteractable(false);
  EXPECT_FALSE(button->Click());
  EXPECT_LT(image->DisplayColor().a, 1.0f);  // greyed
  // Greying changes only the colour shown; the colour that was set is kept, so it is back as soon
  // as the button is interactable again.
  EXPECT_EQ(image->GetColor(), Color::FromHexOr("#23DC5B"));
  button->SetInteractable(true);
  EXPECT_EQ(image->DisplayColor(), image->GetColor());
  button->SetEnabled(false);
  EXPECT_FALSE(button->Click());
  button->SetEnabled(true);
  button->GetNode()->SetActive(false);
  EXPECT_FALSE(button->Click());
  button->GetNode()->SetActive(true);
  EXPECT_EQ(clicks, 1);

  // Listeners by token and owner; one removing itself while running.
  int owned = 0, self = 0;
  int dummy = 0;
  // The address of dummy serves only as a key by which RemoveOwner finds this listener.
  button->OnClick().Add([&] { ++owned; }, &dummy);
  // The listener captures token by reference because the value exists only once Add has returned;
  // a copy would still hold 0.
  int token = 0;
  token = button->OnClick().Add([&] {
    ++self;
    button->OnClick().Remove(token);
  });
  button->Click();
  button->Click();
  EXPECT_EQ(self, 1);
  EXPECT_EQ(owned, 2);
  button->OnClick().RemoveOwner(&dummy);
  button->Click();
  EXPECT_EQ(owned, 2);
  button->OnClick().Clear();
  button->Click();
  // One click from the first part and three made before Clear give 4; the last call finds no
  // listener.
  EXPECT_EQ(clicks, 4);
}

TEST_F(UiTest, GroupOpacityMultipliesAndGatesPointers) {
  Node* layer = MakeLayer("NormalPanel", 0);
  Node* window = MakeImage(layer, "Win", {0, 0}, {400, 400});
  auto* outer = window->AddComponent<OpacityGroup>();
  int clicks = 0;
  UiButton* button = MakeButton(window, "Btn", {0, 0}, {100, 100}, clicks);
  auto* inner = button->GetNode()->AddComponent<OpacityGroup>();
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  button->GetNode()->GetComponent<UiImage>()->SetAlpha(0.8f);
  // Both groups multiply into the image's own alpha: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(button->GetNode()->GetComponent<UiImage>()->DisplayColor().a, 0.2f);

  // The outer group rules everything below it through two separate gates: interactable refuses the
  // click itself, blocking raycasts decides whether the hit test sees window and button at all. A
  // disabled group applies neither.
  outer->SetInteractable(false);
  EXPECT_FALSE(button->Click());
  outer->SetInteractable(true);
  outer->SetBlocksRaycasts(false);  // the whole window lets taps through
  EXPECT_EQ(UiEventSystem::HitTest(Screen(layer, {0, 0})), nullptr);
  EXPECT_FALSE(ClickButton(layer, "Win/Btn"));
  outer->SetEnabled(false);
  EXPECT_EQ(UiEventSystem::HitTest(Screen(layer, {0, 0})), button->GetNode()->GetComponent<UiImage>());
}

TEST_F(UiTest, ClickButtonByPathWithIndexedSegments) {
  Node* layer = MakeLayer("NormalPanel", 0);
  Node* content = MakeImage(layer, "Content", {0, 0}, {400, 400});
  int first = 0, second = 0;
  MakeButton(content, "Item(Clone)", {0, 100}, {100, 50}, first);
  UiButton* b2 = MakeButton(content, "Item(Clone)", {0, 0}, {100, 50}, second);

  // The number after # counts siblings of the same name from zero, so #1 is the second item, and a
  // path without a number means the first.
  EXPECT_TRUE(ClickButton(layer, "Content/Item(Clone)#1"));
  EXPECT_TRUE(ClickButton(layer, "Content/Item(Clone)"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  b2->GetNode()->SetActive(false);
  EXPECT_FALSE(ClickButton(layer, "Content/Item(Clone)#1"));
  // Capturing starts after the tap on the inactive button, so the two warnings belong to the path
  // with no node and to the node without a button.
  LogCapture log;
  EXPECT_FALSE(ClickButton(layer, "Content/Item(Clone)#2"));
  EXPECT_FALSE(ClickButton(layer, "Content"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(FindIndexedPath(layer, "Content/Item(Clone)#1"), b2->GetNode());
  EXPECT_EQ(second, 1);
}

// A finger: down, move, up through the touch screen and the event system.
TEST_F(UiTest, FingerClicksOnReleaseOverTheSameButtonAndDragCancelsIt) {
  Node* layer = MakeLayer("NormalPanel", 0);
  int clicks = 0;
  UiButton* button = MakeButton(layer, "Btn", {0, 0}, {200, 200}, clicks);
  Node* label = MakeImage(button->GetNode(), "Label", {0, 0}, {50, 50});  // passes up to the button
  auto* events = button->GetNode()->AddComponent<PointerEvents>();
  std::vector<std::string> seen;
  events->On(PointerEventKind::Down).Add([&](const PointerEventData& e) {
    seen.push_back("down");
    // The event climbs from the label to the button's listeners, but target remains the node that
    // was hit.
    EXPECT_EQ(e.target, label);
  });
  events->On(PointerEventKind::Up).Add([&](const PointerEventData&) { seen.push_back("up"); });
  auto& ui = UiEventSystem::Instance();
  Vector2 centre = Screen(layer, {0, 0});

  EXPECT_TRUE(ui.PointerDown(0, centre));
  ui.PointerUp(0, centre + Vector2{5, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));

  ui.PointerDown(0, centre);
  ui.PointerUp(0, Screen(layer, {300, 0}));  // released elsewhere
  EXPECT_EQ(clicks, 1);

  // Inside a scroll view, a drag moves the list and the button does not click.
  Node* scroll = MakeImage(layer, "Scroll", {0, 0}, {300, 300});
  auto* view = scroll->AddComponent<ScrollView>();
  Node* viewport = MakeImage(scroll, "Viewport", {0, 0}, {300, 300});
  Node* contentNode = MakeImage(viewport, "Content", {0, -350}, {300, 1000});
  int itemClicks = 0;
  // The content's top is at -350 + 500 = 150, level with the viewport's top. An item 350 above the
  // content's centre therefore lies at 0, right under the finger.
  MakeButton(contentNode, "Item", {0, 350}, {100, 100}, itemClicks);
  std::vector<Vector2> values;
  view->OnValueChanged().Add([&](Vector2 v) { values.push_back(v); });
  ui.PointerDown(1, centre);
  // A move of 40 is enough to turn the press into a drag, while the shift of 5 above still counted
  // as a click.
  ui.PointerMove(1, centre + Vector2{0, 40});
  ui.PointerUp(1, centre + Vector2{0, 40});
  EXPECT_EQ(itemClicks, 0);
  ASSERT_FALSE(values.empty());
  EXPECT_GT(contentNode->GetComponent<UiRect>()->AnchoredPosition().y, -350);
}

TEST_F(UiTest, ScrollViewKeepsContentOverViewportAndHonoursDraggable) {
  Node* layer = MakeLayer("NormalPanel", 0);
  Node* scroll = MakeImage(layer, "Scroll", {0, 0}, {300, 300});
  auto* view = scroll->AddComponent<ScrollView>();
  Node* viewport = MakeImage(scroll, "Viewport", {0, 0}, {300, 300});
  Node* content = MakeImage(viewport, "Content", {0, -350}, {300, 1000});  // top at the top
  // Content of 1000 in a viewport of 300 leaves 700 to travel: y runs from -350 at the top,
  // normalized 1, to 350 at the bottom, normalized 0. Halfway, y is 0.
  EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 1);
  EXPECT_TRUE(view->Drag({0, 5000}));  // past the end: stops at the bottom of the list
  EXPECT_FLOAT_EQ(content->GetComponent<UiRect>()->AnchoredPosition().y, 350);
  EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 0);
  view->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(content->GetComponent<UiRect>()->AnchoredPosition().y, 0, 1e-3);
  view->SetDraggable(false);
  EXPECT_FALSE(view->Drag({0, -100}));
  EXPECT_NEAR(view->NormalizedPosition().y, 0.5f, 1e-5);
}

}  // namespace
}  // namespace islet::test
