/*
 * Moves and zooms the main camera from pointer and touch input. Drags and CameraToPoint messages
 * only set targetPos; Damp then eases the camera toward it each frame, so position has a single
 * writer during play. Pinches change the orthographic size through a tween instead. InitCamera
 * must run before any of this has an effect, and the movement rectangle is read again there and on
 * every AreaUnlock.
 */
#include "game/view/camera/CameraMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TweenRunner.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/ui/MainWindow.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

const Send::Listener<CameraMgr> CameraMgr::kListeners[] = {
    {SendType::AreaUnlock, &CameraMgr::OnAreaUnlock},
    {SendType::CameraToPoint, &CameraMgr::OnCameraToPoint},
};

void CameraMgr::InitMsg() { Send::RegisterAll(this, kListeners); }

void CameraMgr::ClearMsg() {
  Send::UnregisterAll(this, kListeners);
}

void CameraMgr::InitCamera() {
  m_camera.Reset(Camera::Main());
  if (Camera* cam = m_camera.Get()) {
    // A camera not seen before has its authored view recorded; the same camera again is put back
    // to that view. The weak reference makes a replacement for a destroyed camera count as new.
    if (startCamera.Get() != cam) {
      startCamera.Reset(cam);
      startPos = cam->GetNode()->Position();
      startSize = cam->OrthographicSize();
    } else {
      // The new game starts at the authored view, not where the old one was left.
      TweenRunner::Kill(cam->GetNode(), TweenChannel::OrthoSize);
      cam->GetNode()->SetPosition(startPos);
      cam->SetOrthographicSize(startSize);
    }
    defaultPos = cam->GetNode()->Position();
    // Target and position are equal and the velocity is zero, so the first smoothing step has
    // nowhere to go.
    targetPos = defaultPos;
    velocity = Vector3::Zero();
  } else {
    Log::Warning("CameraMgr: the scene has no main camera");
  }
  RefreshCameraRange();
}

void CameraMgr::RefreshCameraRange() {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return;
  const int rows = static_cast<int>(cameraMoveRange.size());
  // Three unlocked areas give row 2, x from -23 to 1 and z from -10 to 4; five give row 4, which
  // is logged and clamped to 3.
  int row = world->GetUnlockAreaCount() - 1;
  if (row < 0 || row >= rows) {
    Log::Warning("CameraMgr: no movement range for " + std::to_string(row + 1) + " unlocked areas; the nearest is used");
    row = std::clamp(row, 0, rows - 1);
  }
  rangeRow = row;
  const auto& r = cameraMoveRange[static_cast<size_t>(row)];
  // The target is not moved here; the new limits first take effect when a drag clamps against
  // them.
  min_x = r[0];
  max_x = r[1];
  min_z = r[2];
  max_z = r[3];
}

void CameraMgr::OnAreaUnlock(const Objs&) { RefreshCameraRange(); }

void CameraMgr::OnCameraToPoint(const Objs& objs) {
  // Only over the point: the camera keeps its height (targetPos.y is fixed).
  if (const Vector3* point = ReadObj<Vector3>(objs, 0)) {
    targetPos.x = point->x;
    targetPos.z = point->z;
  }
}

bool CameraMgr::CanCtrl() const {
  Camera* cam = m_camera.Get();
  if (!cam || !cam->IsActiveAndEnabled()) return false;
  MainWindow* hud = MainWindow::Instance();
  return hud && hud->IsOpen();
}

void CameraMgr::UpdateCamera() {
  // Smoothing stops along with the input, but target and velocity are kept, so an interrupted
  // glide goes on once control returns.
  if (!CanCtrl()) return;
  const Input& input = Input::Instance();
  if (input.PointerDown() && !inDrag) {
    downPos = input.PointerPosition();
    // Taken from the target, not the camera's place, so grabbing the view in mid-glide does not
    // shift where it is heading.
    lastPos = targetPos;
  }
  if (input.PointerHeld() && !inDrag) {
    inputPos = input.PointerPosition();
    const float w = static_cast<float>(input.ScreenWidth());
    const float h = static_cast<float>(input.ScreenHeight());
    // The offset is measured from the press, not from the last frame. On a screen 1000 wide, a
    // finger 200 to the right moves x from -4 to -4 - 0.2 * 15 = -7. The clamp applies even
    // without movement, so a press also pulls a target set outside the rectangle back inside.
    targetPos.x = std::clamp(lastPos.x - (inputPos.x - downPos.x) / w * kDragRange, min_x, max_x);
    targetPos.z = std::clamp(lastPos.z - (inputPos.y - downPos.y) / h * kDragRange, min_z, max_z);
  }
  Damp(*m_camera->GetNode());
  // Runs after the drag code, so a change of inDrag made here counts from the next frame.
  ScaleViewMobile();
}

namespace {

// The float's bits (the browser's standard library has no std::bit_cast yet).
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Stricter than ==: 0 and -0 differ here, while a NaN matches the same NaN. Only identical bits
// guarantee an identical step.
bool SameBits(const Vector3& a, const Vector3& b) {
  return Bits(a.x) == Bits(b.x) &&
         Bits(a.y) == Bits(b.y) &&
         Bits(a.z) == Bits(b.z);
}

bool SameBits(const Quaternion& a, const Quaternion& b) {
  return Bits(a.x) == Bits(b.x) &&
         Bits(a.y) == Bits(b.y) &&
         Bits(a.z) == Bits(b.z) &&
         Bits(a.w) == Bits(b.w);
}

}  // namespace

bool CameraMgr::Rest::Holds(const Node& node, const Vector3& target, const Vector3& vel, float dt, float smooth) const {
  if (!valid || dt != deltaTime || smooth != smoothTime) return false;
  if (!SameBits(node.LocalPosition(), local) || !SameBits(target, this->target) || !SameBits(vel, velocity))
    return false;
  const Node* parent = node.Parent();
  // The step works in world space but the stored place is local, so a parent that moved, turned or
  // scaled also ends the rest.
  return !parent || (SameBits(parent->Position(), parentPosition) && SameBits(parent->Rotation(), parentRotation) &&
                     SameBits(parent->LossyScale(), parentScale));
}

void CameraMgr::Damp(Node& node) {
  const float dt = Time::DeltaTime();
  // Once a step leaves the camera where it was with the same velocity, the same inputs give
  // the same step again: nothing to compute until the target, the velocity, the step or the
  // camera's place changes.
  if (rest.Holds(node, targetPos, velocity, dt, smoothTime)) return;
  const Vector3 localBefore = node.LocalPosition();
  const Vector3 velocityBefore = velocity;
  // SmoothDamp updates velocity through its reference, which is why a copy is taken beforehand.
  node.SetPosition(Vector3::SmoothDamp(node.Position(), targetPos, velocity, smoothTime, dt));
  // Both must be unchanged: a step too small to move the camera can still alter the velocity, and
  // the next step would then differ.
  rest.valid = SameBits(node.LocalPosition(), localBefore) && SameBits(velocity, velocityBefore);
  if (!rest.valid) return;
  rest.local = localBefore;
  rest.target = targetPos;
  rest.velocity = velocity;
  rest.deltaTime = dt;
  rest.smoothTime = smoothTime;
  if (const Node* parent = node.Parent()) {
    rest.parentPosition = parent->Position();
    rest.parentRotation = parent->Rotation();
    rest.parentScale = parent->LossyScale();
  }
}

void CameraMgr::ScaleViewMobile() {
  const Input& input = Input::Instance();
  if (input.TouchCount() < 2) {
    // The finger left on the glass after a pinch drags from where it is now, not from where
    // the first finger went down before the pinch.
    if (inDrag && input.PointerHeld()) {
      downPos = input.PointerPosition();
      lastPos = targetPos;
    }
    inDrag = false;
    return;
  }
  inDrag = true;
  Touch t1 = input.GetTouch(0);
  Touch t2 = input.GetTouch(1);
  // Whenever a finger lands or lifts, slots 0 and 1 may hold other fingers than before, so the
  // reference pair is taken anew and no zoom happens this frame.
  bool restart = std::any_of(input.Touches().begin(), input.Touches().end(), [](const Touch& t) {
    return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  if (restart) {
    lastTouch1 = t1;
    lastTouch2 = t2;
    return;
  }
  float oldDistance = (lastTouch1.position - lastTouch2.position).Magnitude();
  float newDistance = (t1.position - t2.position).Magnitude();
  // The reference stays at the start of the pinch, so slow movement adds up. At a height of 1000
  // the threshold is 20: going from 300 apart to 290 does nothing, while 250 zooms, again on each
  // frame the fingers stay there.
  if (std::fabs(oldDistance - newDistance) < kPinchDeadZone * static_cast<float>(input.ScreenHeight())) return;
  // Fingers closer together than at the start enlarge the view size, which zooms out.
  ChangeOrthSize(oldDistance - newDistance > 0);
}

void CameraMgr::ChangeOrthSize(bool add) {
  Camera* cam = m_camera.Get();
  if (!cam) return;
  const float step = add ? CAMERA_ORTHSIZE_SPEED : -CAMERA_ORTHSIZE_SPEED;
  // Steps from the size shown now, which may be midway through a tween: 17 + 2 is held to 18, and
  // 14 - 2 to 13.
  const float size = std::clamp(cam->OrthographicSize() + step, static_cast<float>(CAMERA_MIN_ORTHSIZE),
                                static_cast<float>(CAMERA_MAX_ORTHSIZE));
  // The newest zoom wins; stopping the older ones keeps a long pinch from piling up tweens.
  TweenRunner::Kill(cam->GetNode(), TweenChannel::OrthoSize);
  ComponentTweens::OrthoSize(cam, size, CAMERA_CHANGE_TIME);
  // Sent even when the size was already at its limit, so the guide cannot get stuck on a pinch
  // that changes nothing.
  if (GuideMgr::Instance().IsCurGuide(GuideType::CameraScale)) Send::SendMsg(SendType::CurGuideOver);
}

}  // namespace islet
