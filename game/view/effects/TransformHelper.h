#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Vector3.h"

namespace islet {

// Geometry and small animations shared by workers, carried items, coins, warehouses, the
// forge and the guide. Everything is static; the functions are pure except the two squash
// effects, which start tweens on the node they are given. Angles are in degrees, y is up.
class TransformHelper {
 public:
  // Turns `transform` toward `target` by the fraction `rotationSpeed` (clamped to 0..1) of
  // the way from its rotation to the one looking along the direction (up = world up). A
  // target at the node's own position, or a null node, changes nothing.
  static void LookAtTarget(const Vector3& target, Node* transform, float rotationSpeed);
  // The cubic Bezier point at t of the four control points.
  static Vector3 BezierPoint(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
  // Start, the arch point halfway across (x, z) at `hight` above the start (startBase) or
  // the end, and end.
  static std::vector<Vector3> GetBezierPath(const Vector3& startPos, const Vector3& endPos, float hight,
                                            bool startBase);
  static Vector3 TransToTargetY(const Vector3& vec, float value) { return {vec.x, value, vec.z}; }
  // Horizontal distance: heights are ignored.
  static float Distance(const Vector3& pos1, const Vector3& pos2);
  // basePos plus a random offset in [minOffset, maxOffset] on x, on y when `needY`, and on z,
  // drawn in that order from the run's Random.
  static Vector3 GetRandomPos(const Vector3& basePos, float minOffset, float maxOffset, bool needY);
  // A point at a random distance in [minOffset, maxOffset] from basePos in a random
  // horizontal direction (distance, then angle, drawn from the run's Random). needY is
  // not used; it is kept for callers that pass it.
  static Vector3 GetRandomCirclePos(const Vector3& basePos, float minOffset, float maxOffset, bool needY);
  // pos1 turned about centerPos by `angle` degrees, about the vertical axis when `yAxis`,
  // else in the x-y plane; the coordinate along the axis is the centre's.
  static Vector3 GetRotPos(const Vector3& pos1, const Vector3& centerPos, float angle, bool yAxis);
  // The main camera's screen point of `worldPos`, converted by ScreenToCanvas. Zero (logged)
  // without a main camera.
  static Vector3 WorldToCanvas(const Vector3& worldPos);
  // A screen point relative to the centre of the UI root's normal canvas, in canvas units.
  // Zero (logged) without a UI root or with an empty screen.
  static Vector3 ScreenToCanvas(const Vector3& screenPos);

  // Squash: the height dips to s.y - d, springs to s.y + d and settles on s.y while the width
  // does the opposite, 0.1 s per step (out-sine, in-sine, out-sine); done after 0.3 s. A new
  // squash of the same node cancels its running one; squashes of other nodes are untouched.
  static void ShakeEffect(Node* tf, const Vector3& startScale, float degree);
  // Wobble: the scale jumps to `startScale`, then goes to (o.x - d, o.y + d, o.z - d),
  // (o.x + d/2, o.y - d/2, o.z + d/2) and back to `originScale`, 0.15 s each, in-sine. Any
  // running scale tween of the node is killed first, so wobbles never stack.
  static void PuddingEffect(Node* tf, const Vector3& originScale, const Vector3& startScale, float degree);
};

}  // namespace islet
