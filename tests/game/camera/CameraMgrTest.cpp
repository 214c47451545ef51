#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/boot/ViewWiring.h"
#include "game/view/camera/CameraMgr.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/model/world/AreaInfo.h"
#include "support/HudFixture.h"

namespace islet::test {
namespace {

// The HUD over a loaded world and a main camera at the origin, size 15, on a 750 x 1334
// screen. Each frame ends with the camera's late update, as the boot's does.
class CameraMgrTest : public HudFixture {
 protected:
  static constexpr float kW = 750, kH = 1334;

  void SetUp() override {
    HudFixture::SetUp();
    Node* node = Node::Create("Main Camera");
    node->SetTag(Camera::kMainTag);
    camera = node->AddComponent<Camera>();
    camera->SetOrthographicSize(15);
    // The boot's wiring of the windows to the managers.
    ViewWiring::Instance().Init();
    GuideMgr::Instance().Init();
    Cam().Init();
    Cam().InitCamera();
    Open<MainWindow>();
  }

  static CameraMgr& Cam() { return CameraMgr::Instance(); }
  static Input& In() { return Input::Instance(); }
  // The late update follows the tick, so the camera sees the input and world state of the same
  // frame.
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Tick();
      Cam().m_LateUpdate();
    }
  }
  // One finger from `from` to `to` over two frames, then lifted.
  static void Drag(Vector2 from, Vector2 to) {
    // Press, move and lift each get a frame of their own; put into one frame, the camera would
    // never see the finger in between.
    In().FingerDown(0, from);
    Frames();
    In().FingerMove(0, to);
    Frames();
    In().FingerUp(0);
    Frames();
  }
  // The count includes area 0, which is left alone: a count of 3 unlocks the areas 1 and 2. A
  // later call with a larger count unlocks the earlier ones again.
  void UnlockAreas(int count) {
    const auto& areas = WorldMgr::Instance().CurWorldInfo()->AreaInfoList();
    for (int i = 1; i < count; ++i) areas[static_cast<size_t>(i)]->Unlock();
  }
  Vector3 CamPos() const { return camera->GetNode()->Position(); }

  Camera* camera = nullptr;
};

TEST_F(CameraMgrTest, ADragMovesTheViewAgainstTheFingerWithinTheRange) {
  EXPECT_EQ((std::array<float, 4>{Cam().MinX(), Cam().MaxX(), Cam().MinZ(), Cam().MaxZ()}),
            (std::array<float, 4>{-9, 1, -4, 4}));
  Drag({100, 600}, {100 + kW / 2, 600});
  // A drag moves the target by the dragged share of the screen times the orthographic size: 375 /
  // 750 x 15 = 7.5, to the left because the finger went right.
  EXPECT_FLOAT_EQ(Cam().TargetPos().x, -7.5f);
  Drag({100, 600}, {100 + kW / 2, 600});
  // Another 7.5 would reach -15, so the target stops at the range's minimum.
  EXPECT_FLOAT_EQ(Cam().TargetPos().x, -9.0f);
  Drag({100, 100}, {100, 100 + kH / 4});
  // Height works the same way against the screen's 1334: a quarter of it gives 15 / 4 = 3.75.
  EXPECT_FLOAT_EQ(Cam().TargetPos().z, -3.75f);
  Drag({100, 100}, {100, 100 + kH});
  EXPECT_FLOAT_EQ(Cam().TargetPos().z, -4.0f);

  Frames(60);  // the view settles on the target
  EXPECT_NEAR(CamPos().x, -9.0f, 0.01f);
  EXPECT_NEAR(CamPos().z, -4.0f, 0.01f);
  EXPECT_EQ(CamPos().y, 0.0f);
}

// A view at rest skips its smoothing step; each frame must still leave it exactly where a
// full step would, also after the rest ends by a new target, a moved rig or a moved camera.
TEST_F(CameraMgrTest, AViewAtRestMovesAgainExactlyAsAFullStepWould) {
  Node* rig = Node::Create("Rig");
  rig->SetPosition({3, 0, 2});
  rig->SetEulerAngles({0, 30, 0});
  Node* cam = camera->GetNode();
  cam->SetParent(rig, false);
  Cam().InitCamera();
  Node* twinRig = Node::Create("TwinRig");
  twinRig->SetPosition(rig->Position());
  twinRig->SetRotation(rig->Rotation());
  Node* twin = Node::Create("Twin", twinRig);
  twin->SetLocalPosition(cam->LocalPosition());
  Vector3 velocity;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames();
      twin->SetPosition(Vector3::SmoothDamp(twin->Position(), Cam().TargetPos(), velocity, 0.2f, Time::DeltaTime()));
      ASSERT_EQ(cam->LocalPosition(), twin->LocalPosition()) << "frame " << i;
    }
  };
  Send::SendMsg(SendType::CameraToPoint, MakeObjs(Vector3{-5, 0, 3}));
  run(400);  // long enough to come to rest
  rig->SetPosition({4, 0, 2});
  twinRig->SetPosition({4, 0, 2});
  run(200);
  cam->SetLocalPosition({1, 1, 1});
  twin->SetLocalPosition({1, 1, 1});
  run(200);
  Send::SendMsg(SendType::CameraToPoint, MakeObjs(Vector3{2, 0, -1}));
  run(200);
  EXPECT_NEAR(cam->Position().x, 2.0f, 0.01f);
}

TEST_F(CameraMgrTest, TheRangeGrowsWithEachUnlockedArea) {
  UnlockAreas(2);
  EXPECT_EQ(Cam().MinZ(), -10);
  EXPECT_EQ(Cam().MinX(), -9);
  UnlockAreas(3);
  EXPECT_EQ(Cam().MinX(), -23);
  // 700 of 750 pixels ask for 14 units.
  Drag({700, 100}, {0, 100});  // the finger to the left: the view goes right, up to max x
  Drag({0, 100}, {kW, 100});
  // The two full-width drags ask for 30 units together, enough to come to rest on the new minimum.
  Drag({0, 100}, {kW, 100});
  EXPECT_FLOAT_EQ(Cam().TargetPos().x, -23.0f);
}

TEST_F(CameraMgrTest, APinchZoomsStepByStepAgainstItsStartingSpread) {
  struct Case {
    const char* what;
    // Fingers start at x 200 and 500, and the second alone moves: 200 here puts it at 400, a
    // spread 100 smaller than at the start.
    float spreadAfter;  // the fingers' distance after the start of 300
    int moveFrames;
    float size;
  };
  const Case cases[] = {
      {"closer for one frame: one step out", 200, 1, 17},
      {"closer for long: the widest view", 200, 10, 18},
      {"apart for long: the closest view", 400, 10, 13},
      {"held still: no zoom", 300, 10, 15},
      {"within the dead zone: no zoom", 320, 10, 15},
  };
  for (const Case& c : cases) {
    // The camera is shared by the cases, so the size reached by the last one must be undone.
    camera->SetOrthographicSize(15);
    In().FingerDown(0, {200, 600});
    In().FingerDown(1, {500, 600});
    Frames();
    EXPECT_TRUE(Cam().InDrag());
    In().FingerMove(1, {200 + c.spreadAfter, 600});
    Frames(c.moveFrames);
    In().FingerUp(0);
    In().FingerUp(1);
    Frames(2);
    EXPECT_FALSE(Cam().InDrag());
    Frames(30);  // the last zoom animation ends
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.size) << c.what;
  }
  EXPECT_FLOAT_EQ(Cam().TargetPos().x, 0.0f) << "a pinch does not drag";
}

// The finger left after a pinch drags from where it is, without a jump from the old press.
TEST_F(CameraMgrTest, ADragAfterAPinchStartsWhereTheFingerIs) {
  In().FingerDown(0, {100, 600});
  Frames();
  In().FingerDown(1, {500, 600});
  // Both fingers are set before the next frame, so the first pinch frame already sees a spread of
  // 200 and no zoom follows. The size stays 15, on which the 1.5 units below depend.
  In().FingerMove(0, {300, 600});
  Frames(3);
  float before = Cam().TargetPos().x;
  In().FingerUp(1);
  Frames(2);
  // Measured from the old press at 100, the finger at 300 would pull the view by 200 / 750 x 15 =
  // 4 units.
  EXPECT_FLOAT_EQ(Cam().TargetPos().x, before) << "no jump when the pinch ends";
  In().FingerMove(0, {300 + kW / 10, 600});
  Frames();
  // A tenth of the width gives 15 / 10 = 1.5 units, counted from where the finger rested.
  EXPECT_NEAR(Cam().TargetPos().x, before - 1.5f, 1e-4f);
  In().FingerUp(0);
  Frames();
}

TEST_F(CameraMgrTest, TheViewFreezesWhileAFullScreenWindowIsOpen) {
  Open<FacilityWindow>();  // replaces the HUD
  Drag({100, 600}, {100 + kW / 2, 600});
  Send::SendMsg(SendType::CameraToPoint, MakeObjs(Vector3{-20, 0, 8}));
  Frames(30);
  // The message is accepted while the window is open, but it changes the target alone; the node
  // waits until the window closes.
  EXPECT_EQ(CamPos(), Vector3());
  EXPECT_EQ(Cam().TargetPos(), (Vector3{-20, 0, 8}));

  WindowMgr::Instance().CloseWindow<FacilityWindow>();
  Frames(60);
  EXPECT_NEAR(CamPos().x, -20.0f, 0.01f) << "the fly target lies outside the range, and is reached as it is";
  EXPECT_NEAR(CamPos().z, 8.0f, 0.01f);

  Drag({100, 600}, {100, 600});  // the next drag clamps relative to that spot
  // Even a drag of no length applies the range: x goes from -20 to the minimum -9, z from 8 to the
  // maximum 4.
  EXPECT_EQ(Cam().TargetPos(), (Vector3{-9, 0, 4}));
}

TEST_F(CameraMgrTest, TheFirstZoomEndsTheZoomStepOfTheGuide) {
  UnlockAreas(2);
  Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::CameraScale));
  ASSERT_TRUE(GuideMgr::Instance().IsCurGuide(GuideType::CameraScale));
  Cam().ChangeOrthSize(true);
  EXPECT_FALSE(GuideMgr::Instance().IsInGuide());
  // The guide's type doubles as its save key, and 1 marks the step as done.
  EXPECT_EQ(LocalSave::GetInt(GuideType::CameraScale), 1);

  Cam().Clear();
  // The manager is a single shared instance, so a listener left behind would still react in later
  // tests.
  EXPECT_EQ(Send::Instance().ListenerCountOf(&Cam()), 0);
}

TEST_F(CameraMgrTest, WithoutACameraNothingMovesOrZooms) {
  camera->GetNode()->SetActive(false);
  // The lookup done in SetUp found the camera, so it is repeated now that the node is inactive and
  // must be passed over.
  Cam().InitCamera();
  EXPECT_EQ(Cam().MainCamera(), nullptr);
  EXPECT_FALSE(Cam().CanCtrl());
  Cam().ChangeOrthSize(true);
  Drag({100, 600}, {100 + kW / 2, 600});
  Frames(30);
  EXPECT_EQ(camera->OrthographicSize(), 15);
  EXPECT_EQ(Cam().TargetPos(), Vector3());
}

}  // namespace
}  // namespace islet::test

namespace islet::test {
namespace {

// Built on the plain engine fixture, since the HUD fixture would load a world.
class CameraRangeTest : public EngineTest {};

TEST_F(CameraRangeTest, BeforeAnyWorldIsLoadedTheRangeIsKept) {
  CameraMgr::Instance().RefreshCameraRange();
  CameraMgr::Instance().InitCamera();  // no world, no camera: logged, nothing breaks
  EXPECT_EQ(CameraMgr::Instance().MinX(), -5);
  EXPECT_EQ(CameraMgr::Instance().MaxX(), 5);
  EXPECT_FALSE(CameraMgr::Instance().CanCtrl());
}

}  // namespace
}  // namespace islet::test
