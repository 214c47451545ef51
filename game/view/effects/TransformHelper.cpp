/*
 * Helpers without state of their own for turning nodes, computing curve, random and rotated
 * positions, mapping world points to the canvas, and animating scale. WorldToCanvas projects
 * through the main camera and passes the result to ScreenToCanvas. The two scale effects start
 * tween chains that go on after the call returns, and first kill the tweens on the channels they
 * write, so the latest call wins.
 */
#include "game/view/effects/TransformHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasLayer.h"
#include "game/view/ui/UIRootTwoD.h"

namespace islet {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Each effect has three steps, so a shake lasts 0.3 s and a pudding 0.45 s.
constexpr float kShakeStep = 0.1f;
constexpr float kPuddingStep = 0.15f;

}  // namespace

void TransformHelper::LookAtTarget(const Vector3& target, Node* transform, float rotationSpeed) {
  if (!transform) return;
  Vector3 dir = target - transform->Position();
  // A zero vector gives no direction to face, so the rotation stays as it is.
  if (dir == Vector3::Zero()) return;
  Quaternion look = Quaternion::LookRotation(dir, Vector3::Up());
  // rotationSpeed is a fraction per call, not an angle per second: 0.1 covers a tenth of the
  // remaining turn, and 1 or more faces the target at once.
  transform->SetRotation(Quaternion::Slerp(transform->Rotation(), look, std::clamp(rotationSpeed, 0.0f, 1.0f)));
}

Vector3 TransformHelper::BezierPoint(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                     const Vector3& p3) {
  float u = 1 - t;
  // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. t is not clamped.
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::vector<Vector3> TransformHelper::GetBezierPath(const Vector3& startPos, const Vector3& endPos, float hight,
                                                    bool startBase) {
  // With start y 2, end y 0 and hight 3, the middle point is at y 5 if startBase is set, otherwise
  // at 3.
  Vector3 mid{(startPos.x + endPos.x) / 2, (startBase ? startPos.y : endPos.y) + hight, (startPos.z + endPos.z) / 2};
  return {startPos, mid, endPos};
}

float TransformHelper::Distance(const Vector3& pos1, const Vector3& pos2) {
  // Heights are dropped, so two points directly above each other are 0 apart.
  return Vector3::Distance({pos1.x, 0, pos1.z}, {pos2.x, 0, pos2.z});
}

Vector3 TransformHelper::GetRandomPos(const Vector3& basePos, float minOffset, float maxOffset, bool needY) {
  // Each axis draws separately from the same range, so the points fill a square or cube; bounds 1
  // and 2 give only positive offsets.
  float x = Random::Range(minOffset, maxOffset);
  float y = needY ? Random::Range(minOffset, maxOffset) : 0.0f;
  float z = Random::Range(minOffset, maxOffset);
  return basePos + Vector3{x, y, z};
}

Vector3 TransformHelper::GetRandomCirclePos(const Vector3& basePos, float minOffset, float maxOffset, bool needY) {
  (void)needY;
  float r = Random::Range(minOffset, maxOffset);
  float a = Random::Range(0.0f, 360.0f);
  // Turns a forward vector of length r about the up axis, so the point keeps basePos's height
  // whatever needY says.
  return basePos + Quaternion::AngleAxis(a, Vector3::Up()) * (Vector3::Forward() * r);
}

Vector3 TransformHelper::GetRotPos(const Vector3& pos1, const Vector3& centerPos, float angle, bool yAxis) {
  Vector3 d = pos1 - centerPos;
  float c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
  // The result takes the centre's height, not that of pos1. An offset of (1, 0, 0) turned by 90
  // degrees becomes (0, 0, 1).
  if (yAxis) return {centerPos.x + d.x * c - d.z * s, centerPos.y, centerPos.z + d.z * c + d.x * s};
  return {centerPos.x + d.x * c - d.y * s, centerPos.y + d.y * c + d.x * s, centerPos.z};
}

Vector3 TransformHelper::WorldToCanvas(const Vector3& worldPos) {
  Camera* cam = Camera::Main();
  if (!cam) {
    Log::Warning("WorldToCanvas: there is no main camera");
    return Vector3::Zero();
  }
  return ScreenToCanvas(cam->WorldToScreenPoint(worldPos));
}

Vector3 TransformHelper::ScreenToCanvas(const Vector3& screenPos) {
  UIRootTwoD* root = UIRootTwoD::Current();
  CanvasLayer* layer = root ? CanvasLayer::Of(root->normalCanvas()) : nullptr;
  const float sw = static_cast<float>(Input::Instance().ScreenWidth());
  const float sh = static_cast<float>(Input::Instance().ScreenHeight());
  // Checked before the divisions below, which need a nonzero screen size.
  if (!layer || sw <= 0 || sh <= 0) {
    Log::Warning("ScreenToCanvas: no normal canvas or an empty screen");
    return Vector3::Zero();
  }
  Vector2 size = layer->CanvasSize();
  // Scales pixels to canvas units and moves the origin to the centre: x 810 on a 1080 wide screen
  // with a 720 wide canvas gives 540 - 360 = 180.
  return {screenPos.x * size.x / sw - size.x / 2, screenPos.y * size.y / sh - size.y / 2, 0};
}

void TransformHelper::ShakeEffect(Node* tf, const Vector3& startScale, float degree) {
  if (!tf) return;
  // The running squash of this node lives in its ScaleY and ScaleX channels.
  TweenRunner::Kill(tf, TweenChannel::ScaleY);
  TweenRunner::Kill(tf, TweenChannel::ScaleX);
  // Width and height move in opposition: from scale 1 with degree 0.2, y goes 0.8, 1.2, 1 while x
  // goes 1.2, 0.8, 1. Both end at startScale, so pass the resting scale, not one read in the
  // middle of a shake.
  const float sx = startScale.x, sy = startScale.y, d = degree;
  TweenChain y;
  y.Append(NodeTweens::ScaleY(tf, sy - d, kShakeStep).SetEase(Ease::OutSine))
      .Append(NodeTweens::ScaleY(tf, sy + d, kShakeStep).SetEase(Ease::InSine))
      .Append(NodeTweens::ScaleY(tf, sy, kShakeStep).SetEase(Ease::OutSine));
  y.Play();
  TweenChain x;
  x.Append(NodeTweens::ScaleX(tf, sx + d, kShakeStep).SetEase(Ease::OutSine))
      .Append(NodeTweens::ScaleX(tf, sx - d, kShakeStep).SetEase(Ease::InSine))
      .Append(NodeTweens::ScaleX(tf, sx, kShakeStep).SetEase(Ease::OutSine));
  x.Play();
}

void TransformHelper::PuddingEffect(Node* tf, const Vector3& originScale, const Vector3& startScale, float degree) {
  if (!tf) return;
  // The steps below write the whole scale, so a tween left on any single axis would compete with
  // them.
  for (TweenChannel ch : {TweenChannel::Scale, TweenChannel::ScaleX, TweenChannel::ScaleY, TweenChannel::ScaleZ})
    TweenRunner::Kill(tf, ch);
  const Vector3& o = originScale;
  const float d = degree;
  tf->SetLocalScale(startScale);
  TweenChain chain;
  // From origin 1 with degree 0.2 the steps are (0.8, 1.2, 0.8), (1.1, 0.9, 1.1) and (1, 1, 1): a
  // stretch, a squash half as strong, then rest at originScale.
  chain.Append(NodeTweens::Scale(tf, Vector3{o.x - d, o.y + d, o.z - d}, kPuddingStep).SetEase(Ease::InSine))
      .Append(NodeTweens::Scale(tf, Vector3{o.x + d / 2, o.y - d / 2, o.z + d / 2}, kPuddingStep).SetEase(Ease::InSine))
      .Append(NodeTweens::Scale(tf, o, kPuddingStep).SetEase(Ease::InSine));
  chain.Play();
}

}  // namespace islet
