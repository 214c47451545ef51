#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "client/desktop/DesktopWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPath.h"
#include "app/Autoplayer.h"
#include "game/view/areaview/DigBrandProxy.h"
#include "game/view/areaview/ProgressUIProxy.h"
#include "game/model/bus/Objs.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/VeskMsgTipWindow.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "game/view/world/WorldViewHost.h"
#include "game/view/world/WorldView.h"
#include "game/view/workers/CarryItemProxy.h"
#include "support/GameHarness.h"
#include "support/LoadedWorld.h"
#include "support/WindowTest.h"

namespace islet::test {
namespace {

using client::DesktopWindow;
using client::UiItem;

Node* FindNamed(Node* root, const std::string& name) {
  if (root->Name() == name) return root;
  for (auto& child : root->Children())
    if (Node* n = FindNamed(child.get(), name)) return n;
  return nullptr;
}

struct Rgb {
  int r, g, b;
};

// The game booted in a hidden window of 450 x 800 on the virtual display.
class GameWindowTest : public WindowTest<GameHarness> {
 protected:
  void SetUp() override {
    OpenWindow();
    if (HasFatalFailure()) return;
    GameHarness::SetUp();
    Boot();
    window_->ApplyScreenSize();
    ASSERT_TRUE(RunUntil(30, [] {
      return MainWindow::Instance() && MainWindow::Instance()->IsOpen() && WorldViewHost::CurWorldView();
    }, "the HUD is up on the loaded world"));
  }
  void TearDown() override {
    GameHarness::TearDown();
    window_.reset();
  }
  // Frames as the window's loop runs them: its events and pinch stages before each step.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      window_->PumpEvents();
      window_->BeforeStep();
      Advance(kStep);
    }
  }
  // Draws the frame and keeps its pixels.
  void Draw() {
    window_->Render();
    pixels_ = window_->Renderer().ReadPixels(450, 800);
  }
  // The pixel at a screen point (origin bottom left).
  Rgb At(Vector2 p) const {
    int x = static_cast<int>(p.x), y = 799 - static_cast<int>(p.y);
    const unsigned char* px = &pixels_[(static_cast<size_t>(y) * 450 + x) * 3];
    return {px[0], px[1], px[2]};
  }
  // Whether a UI item is drawn at the point (so the world there is hidden).
  bool UiAt(Vector2 p) const {
    for (const UiItem& item : window_->LastDrawList().ui)
      if (item.Bounds().Contains(p) && (!item.clipped || item.clip.Contains(p))) return true;
    return false;
  }
  // A point inside the item that no later shape covers, near its top or bottom edge where a
  // centred label leaves it bare; or nothing.
  std::optional<Vector2> VisiblePoint(const UiItem& item) const {
    const auto& ui = window_->LastDrawList().ui;
    size_t index = static_cast<size_t>(&item - ui.data());
    auto b = item.Bounds();
    for (float fy : {0.08f, 0.92f})
      for (float fx = 0.1f; fx < 0.95f; fx += 0.05f) {
        Vector2 p{b.x0 + (b.x1 - b.x0) * fx, b.y0 + (b.y1 - b.y0) * fy};
        bool covered = false;
        for (size_t i = index + 1; i < ui.size() && !covered; ++i)
          covered = ui[i].kind == client::UiItemKind::Shape && ui[i].Bounds().Contains(p);
        if (!covered) return p;
      }
    return std::nullopt;
  }
  // A lit world colour: the base colour in the sun's or the sky's light, which tint it a little:
  // as bright as the light allows, its channels in the base's proportions within 0.3 (the sky's
  // blue lifts the weakest channel of a dark warm colour, such as wood's blue, the most).
  static void ExpectLit(Rgb got, const Color& base, const std::string& what) {
    float top = static_cast<float>(std::max({got.r, got.g, got.b}));
    float baseTop = std::max({base.r, base.g, base.b});
    float k = top / (255 * baseTop);
    EXPECT_GT(k, 0.4f) << what;
    EXPECT_LE(k, 1.1f) << what;
    EXPECT_NEAR(static_cast<float>(got.r) / top, base.r / baseTop, 0.3f) << what;
    EXPECT_NEAR(static_cast<float>(got.g) / top, base.g / baseTop, 0.3f) << what;
    EXPECT_NEAR(static_cast<float>(got.b) / top, base.b / baseTop, 0.3f) << what;
  }
  static const UiItem* ItemOf(const DesktopWindow& w, const std::string& window, const std::string& path,
                              client::UiItemKind kind) {
    BaseWindow* win = WindowMgr::Instance().GetWindow(window);
    Node* n = win ? win->GetNode()->Find(path) : nullptr;
    return n ? w.LastDrawList().FindUi(n, kind) : nullptr;
  }
  void PushMouse(Uint32 type, Vector2 screen) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(screen.x);
    e.button.y = 800 - static_cast<int>(screen.y);
    SDL_PushEvent(&e);
  }

  std::vector<unsigned char> pixels_;
};

TEST_F(GameWindowTest, TheDrawnFrameShowsTheSeaAWorkerTheBuildButtonAndTheTipText) {
  Frames(10);
  Draw();
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  // The sea: the point of its plane seen near the top of the screen.
  Node* sea = FindNamed(Engine::Instance().SceneRoot(), "Sea");
  ASSERT_NE(sea, nullptr);
  Vector2 seaPoint{225, 760};
  ASSERT_FALSE(UiAt(seaPoint));
  Ray ray = cam->ScreenPointToRay(seaPoint);
  float t = (sea->Position().y - ray.origin.y) / ray.direction.y;
  Vector3 onSea = ray.GetPoint(t);
  EXPECT_NEAR(onSea.y, sea->Position().y, 1e-3);
  // Water: blue above green above red, neither black nor white.
  Rgb water = At(seaPoint);
  EXPECT_GT(water.b, water.g) << "the sea";
  EXPECT_GT(water.g, water.r) << "the sea";
  EXPECT_GT(water.b, 120) << "the sea";
  EXPECT_LT(water.r, 200) << "the sea";

  // A worker, set down on open sea so nothing stands in front of it: where the camera puts its
  // body the sea gives way to the worker's own colours (its model's, not the stand-in's).
  Node* worker = LoadedWorldView().Workers().CharacterGOList().at(0);
  Node* bodyNode = FindNamed(worker, "Body");
  ASSERT_NE(bodyNode, nullptr);
  Vector3 s = cam->WorldToScreenPoint(onSea + (bodyNode->Position() - worker->Position()));
  ASSERT_FALSE(UiAt({s.x, s.y}));
  Rgb seaThere = At({s.x, s.y});
  worker->SetPosition(onSea);
  Draw();
  Rgb body = At({s.x, s.y});
  EXPECT_GT(std::abs(body.r - seaThere.r) + std::abs(body.g - seaThere.g) + std::abs(body.b - seaThere.b), 90)
      << "the worker's body";
  EXPECT_GT(body.r, body.b) << "the worker's body is not the sea's blue";

  // The build button, in its own colour (shaded by the skin's bevel) where nothing covers it.
  const UiItem* build = ItemOf(*window_, "MainWindow", "Root/Button/BtnFac/Btn", client::UiItemKind::Shape);
  ASSERT_NE(build, nullptr);
  auto inside = VisiblePoint(*build);
  ASSERT_TRUE(inside);
  ASSERT_GE(build->color.a, 0.99f);
  ExpectLit(At(*inside), build->color, "the build button");

  // The tip: its Chinese text drawn as glyphs, light strokes on the dark bubble.
  VeskMsgTipWindow::ShowTip("任务完成!", nullptr, Objs{});
  Frames(15);
  Draw();
  const UiItem* text = ItemOf(*window_, "VeskMsgTipWindow", "Root/imgBG/txtTitle", client::UiItemKind::Text);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "任务完成!");
  for (uint32_t cp : {0x4EFBu, 0x52A1u, 0x5B8Cu, 0x6210u}) EXPECT_TRUE(window_->Renderer().Atlas().Has(cp));
  auto box = text->Bounds();
  int light = 0, dark = 0;
  for (int y = static_cast<int>(box.y0) + 1; y < static_cast<int>(box.y1); ++y)
    for (int x = static_cast<int>(box.x0) + 1; x < static_cast<int>(box.x1); ++x) {
      Rgb c = At({static_cast<float>(x), static_cast<float>(y)});
      int luma = (c.r * 3 + c.g * 6 + c.b) / 10;
      light += luma > 200;
      dark += luma < 70;
    }
  EXPECT_GT(light, 40) << "the glyphs' strokes";
  EXPECT_GT(dark, light) << "the bubble around them";
}

TEST_F(GameWindowTest, TheWheelZoomsAndAClickThroughTheWindowOpensTheBuildList) {
  Frames(10);
  Draw();
  Camera* cam = Camera::Main();
  float before = cam->OrthographicSize();
  SDL_WarpMouseInWindow(nullptr, 225, 400);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  SDL_PushEvent(&wheel);
  Frames(30);
  EXPECT_LT(cam->OrthographicSize(), before) << "wheel up zooms in";

  Draw();
  const UiItem* build = ItemOf(*window_, "MainWindow", "Root/Button/BtnFac/Btn", client::UiItemKind::Shape);
  ASSERT_NE(build, nullptr);
  auto b = build->Bounds();
  Vector2 centre{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  PushMouse(SDL_MOUSEBUTTONDOWN, centre);
  Frames(1);
  PushMouse(SDL_MOUSEBUTTONUP, centre);
  RunUntil(
      5,
      [&] {
        window_->PumpEvents();
        return WindowMgr::Instance().IsOpen("FacilityWindow");
      },
      "the build list opens");
}

TEST_F(GameWindowTest, AWorkerCarryingIsDrawnWithWhatItCarries) {
  // The player claims the first building offered; a worker soon carries material to it.
  ASSERT_TRUE(ClickButton(MainWindow::Instance()->GetNode(), "Root/Button/BtnFac/Btn"));
  Frames(2);
  BaseWindow* list = WindowMgr::Instance().GetWindow("FacilityWindow");
  ASSERT_NE(list, nullptr);
  bool claimed = false;
  for (int i = 0; i < 12 && !claimed; ++i) {
    std::string path = "Root/Scroll View/Viewport/Content/CreateUI(Clone)#" + std::to_string(i) + "/Root/build button";
    Node* n = FindIndexedPath(list->GetNode(), path);
    auto* b = n ? n->GetComponent<UiButton>() : nullptr;
    if (b && b->CanClick()) claimed = b->Click();
  }
  ASSERT_TRUE(claimed);
  Node* carrier = nullptr;
  CarryItemProxy* item = nullptr;
  RunUntil(
      120,
      [&] {
        for (Node* w : LoadedWorldView().Workers().CharacterGOList()) {
          auto items = w->GetComponentsInChildren<CarryItemProxy>();
          if (!items.empty()) {
            carrier = w;
            item = items.front();
            return true;
          }
        }
        return false;
      },
      "a worker carries something");
  ASSERT_NE(item, nullptr);
  auto* mesh = item->GetNode()->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  // Set down on open sea, as in the first test, so nothing stands in front.
  Camera* cam = Camera::Main();
  Ray ray = cam->ScreenPointToRay({225, 700});
  carrier->SetPosition(ray.GetPoint((0 - ray.origin.y) / ray.direction.y));
  Draw();
  Vector3 s = cam->WorldToScreenPoint(mesh->GetNode()->Position());
  ASSERT_FALSE(UiAt({s.x, s.y}));
  Color base = mesh->GetColor();
  if (auto m = mesh->GetMaterial()) base = {base.r * m->color.r, base.g * m->color.g, base.b * m->color.b, 1};
  // The item is a few pixels across and its edges are smoothed into the sea: the pixel of the
  // three by three around its centre nearest its colour is the item's own.
  auto off = [&](Rgb c) {
    float top = static_cast<float>(std::max({c.r, c.g, c.b, 1})), baseTop = std::max({base.r, base.g, base.b});
    return std::fabs(static_cast<float>(c.g) / top - base.g / baseTop) + std::fabs(static_cast<float>(c.b) / top - base.b / baseTop);
  };
  Rgb best = At({s.x, s.y});
  for (float dx : {-1.0f, 0.0f, 1.0f})
    for (float dy : {-1.0f, 0.0f, 1.0f})
      if (Rgb c = At({s.x + dx, s.y + dy}); off(c) < off(best)) best = c;
  ExpectLit(best, base, "the carried " + item->GetNode()->Name());
}

TEST_F(GameWindowTest, AFillUnderWayShowsItsBarFilledSoFar) {
  // The autoplayer plays until a fill is being dug, a third of the way or more.
  app::Autoplayer player;
  player.Reset();
  DigBrandProxy* dig = nullptr;
  RunUntil(
      3000,
      [&] {
        player.Tick(GameSeconds());
        if (!WorldMgr::Instance().CurWorldInfo()->GetTaskMgr().IsInFillIsland()) return false;
        for (DigBrandProxy* d : Engine::Instance().SceneRoot()->GetComponentsInChildren<DigBrandProxy>())
          if (d->IsStart() && d->GetFillProgress() > 0.3f && d->GetFillProgress() < 0.7f) dig = d;
        return dig != nullptr;
      },
      "a fill is being dug");
  ASSERT_NE(dig, nullptr);
  Draw();
  // The bar over the fill (others may be a making's, or pooled away).
  ProgressUIProxy* shown = nullptr;
  for (ProgressUIProxy* p : Engine::Instance().SceneRoot()->GetComponentsInChildren<ProgressUIProxy>())
    if (!shown && p->IsShow() && p->Type() == ProgressType::FillIsland) shown = p;
  ASSERT_NE(shown, nullptr);
  Node* bar = FindNamed(shown->GetNode(), "Progress bar");
  ASSERT_NE(bar, nullptr);
  const UiItem* fill = window_->LastDrawList().FindUi(bar, client::UiItemKind::Shape);
  ASSERT_NE(fill, nullptr);
  ASSERT_TRUE(fill->filled);
  EXPECT_NEAR(fill->fillAmount, dig->GetFillProgress(), 0.05f);
  // Inside the filled part the bar's colour; past it, not.
  auto b = fill->Bounds();
  float y = (b.y0 + b.y1) / 2;
  Rgb done = At({b.x0 + (b.x1 - b.x0) * fill->fillAmount * 0.5f, y});
  Rgb todo = At({b.x0 + (b.x1 - b.x0) * (1 + fill->fillAmount) * 0.5f, y});
  EXPECT_NEAR(done.r, fill->color.r * 255, 3);
  EXPECT_NEAR(done.g, fill->color.g * 255, 3);
  EXPECT_NEAR(done.b, fill->color.b * 255, 3);
  EXPECT_GT(std::abs(todo.g - done.g) + std::abs(todo.r - done.r) + std::abs(todo.b - done.b), 60);
}

// The mean of |a - b| over the pixels of a screen rectangle of two frames.
double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, client::ScreenRect r) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, static_cast<int>(r.y0)); y < std::min(800, static_cast<int>(r.y1)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x0)); x < std::min(450, static_cast<int>(r.x1)); ++x, ++n)
      for (int k = 0; k < 3; ++k) {
        size_t i = (static_cast<size_t>(799 - y) * 450 + static_cast<size_t>(x)) * 3 + static_cast<size_t>(k);
        sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
      }
  return n ? sum / (3.0 * n) : 0;
}

TEST_F(GameWindowTest, AHeldButtonLooksPressedUntilItIsLetGo) {
  Frames(10);
  Draw();
  const UiItem* build = ItemOf(*window_, "MainWindow", "Root/Button/BtnFac/Btn", client::UiItemKind::Shape);
  ASSERT_NE(build, nullptr);
  const client::ScreenRect rect = build->Bounds();
  const Color colour = build->color;
  const Vector2 centre{(rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2};
  std::vector<unsigned char> released = pixels_;
  PushMouse(SDL_MOUSEBUTTONDOWN, centre);
  Frames(1);
  Draw();
  // Shrunk and darker: the button's own rectangle changes well beyond a guide finger's bob.
  EXPECT_GT(MeanDifference(released, pixels_, rect), 10) << "the held button looks the same";
  const UiItem* held = ItemOf(*window_, "MainWindow", "Root/Button/BtnFac/Btn", client::UiItemKind::Shape);
  ASSERT_NE(held, nullptr);
  EXPECT_LT(held->Bounds().x1 - held->Bounds().x0, rect.x1 - rect.x0);
  EXPECT_LT(held->color.r + held->color.g + held->color.b, colour.r + colour.g + colour.b);
  PushMouse(SDL_MOUSEBUTTONUP, centre);
  Frames(1);
  EXPECT_TRUE(WindowMgr::Instance().GetWindow("FacilityWindow")->HasOpen()) << "the held button still clicks";
}

TEST_F(GameWindowTest, AListWindowGrowsAndFadesInOverItsFirstFrames) {
  Frames(10);
  Draw();
  WindowMgr::Instance().OpenWindow("FacilityWindow");
  Frames(1);
  Draw();
  std::vector<unsigned char> first = pixels_;
  const UiItem* title = ItemOf(*window_, "FacilityWindow", "Root/Facility/Top", client::UiItemKind::Shape);
  ASSERT_NE(title, nullptr);
  const float firstWidth = title->Bounds().x1 - title->Bounds().x0;
  const float firstAlpha = title->color.a;
  Frames(20);
  Draw();
  const UiItem* settled = ItemOf(*window_, "FacilityWindow", "Root/Facility/Top", client::UiItemKind::Shape);
  ASSERT_NE(settled, nullptr);
  EXPECT_LT(firstWidth, settled->Bounds().x1 - settled->Bounds().x0);
  EXPECT_LT(firstAlpha, settled->color.a);
  EXPECT_GT(MeanDifference(first, pixels_, settled->Bounds()), 10) << "the first frame of the list is its last";
  // Open from the first frame: the animation is only drawn.
  EXPECT_TRUE(WindowMgr::Instance().GetWindow("FacilityWindow")->HasOpen());
}

TEST_F(GameWindowTest, TheGuideFingerTapsBesideTheButtonWithoutHidingItsLabel) {
  Frames(10);
  ASSERT_TRUE(WindowMgr::Instance().GetWindow("GuideWindow") && WindowMgr::Instance().GetWindow("GuideWindow")->HasOpen());
  Draw();
  const UiItem* label = ItemOf(*window_, "MainWindow", "Root/Button/BtnFac/Btn/Label", client::UiItemKind::Text);
  ASSERT_NE(label, nullptr);
  const client::ScreenRect labelRect = label->Bounds();
  std::vector<client::ScreenRect> fingers;
  std::vector<std::vector<unsigned char>> frames;
  // A quarter of the tap apart.
  for (int i = 0; i < 2; ++i) {
    if (i) Frames(6);
    Draw();
    const UiItem* finger = ItemOf(*window_, "GuideWindow", "Root/Guide/Click/Finger", client::UiItemKind::Shape);
    ASSERT_NE(finger, nullptr);
    EXPECT_FALSE(finger->image.empty()) << "the finger is drawn as a stand-in";
    fingers.push_back(finger->Bounds());
    frames.push_back(pixels_);
    EXPECT_TRUE(finger->Bounds().Intersect(labelRect).Empty()) << "the finger covers the button's label";
  }
  EXPECT_NE(fingers[0].y0, fingers[1].y0);
  client::ScreenRect both{std::min(fingers[0].x0, fingers[1].x0), std::min(fingers[0].y0, fingers[1].y0),
                          std::max(fingers[0].x1, fingers[1].x1), std::max(fingers[0].y1, fingers[1].y1)};
  EXPECT_GT(MeanDifference(frames[0], frames[1], both), 2) << "the finger's pixels stay put";
  // The label's own pixels are the same in both frames: nothing passes over it.
  EXPECT_LT(MeanDifference(frames[0], frames[1], labelRect), 1);
}

// What the player must know now — the progress is not being saved — is a line across the top
// of the screen over everything, in the player's language, until it is taken away.
TEST_F(GameWindowTest, ANoticeIsDrawnOverEverythingInThePlayersLanguage) {
  const std::string id = "Progress is not being saved: the save cannot be written";
  std::string error;
  ASSERT_TRUE(window_->SetLanguage("zh", error)) << error;
  Draw();
  Rgb before = At({225, 790});
  window_->SetNotice(id);
  Draw();
  const auto& ui = window_->LastDrawList().ui;
  ASSERT_GE(ui.size(), 2u);
  const UiItem& line = ui.back();
  EXPECT_EQ(line.kind, client::UiItemKind::Text);
  EXPECT_NE(line.text, id);
  EXPECT_NE(line.text.find("进度"), std::string::npos) << line.text;
  EXPECT_GE(line.fontPixels, 11);
  EXPECT_TRUE(line.Bounds().Contains({225, 790}));
  Rgb band = At({5, 790});
  EXPECT_GT(band.r, band.g + 60) << "the band is red";
  window_->SetNotice("");
  Draw();
  Rgb after = At({225, 790});
  EXPECT_EQ(after.r, before.r);
  EXPECT_EQ(after.b, before.b);
}

}  // namespace
}  // namespace islet::test
