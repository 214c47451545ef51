#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace islet {

// Tweens of a node's transform. Each starts at once from the node's current value, takes
// the node as its target (TweenRunner::Kill(node[, channel]) stops it; destroying the node
// stops it silently) and returns its handle; a null node logs a warning and returns an
// empty handle. Durations are in seconds, angles in degrees; the ease is kDefaultEase until
// set on the handle.
class NodeTweens {
 public:
  // World position.
  static TweenHandle Move(Node* node, const Vector3& position, float duration);
  static TweenHandle MoveLocal(Node* node, const Vector3& localPosition, float duration);
  // The local height alone (x and z are left to others).
  static TweenHandle MoveLocalY(Node* node, float y, float duration);

  static TweenHandle Scale(Node* node, float uniform, float duration);
  static TweenHandle Scale(Node* node, const Vector3& scale, float duration);
  // One axis of the local scale; the other two stay free for other tweens.
  static TweenHandle ScaleX(Node* node, float x, float duration);
  static TweenHandle ScaleY(Node* node, float y, float duration);
  static TweenHandle ScaleZ(Node* node, float z, float duration);

  // Turns along the shortest arc to the world (Rotate) or local (LocalRotate) Euler angles.
  static TweenHandle Rotate(Node* node, const Vector3& euler, float duration);
  static TweenHandle LocalRotate(Node* node, const Vector3& euler, float duration);
  // Turns the node to face `point` (world), the direction taken when the turn begins;
  // a point at the node's own position keeps the rotation.
  static TweenHandle LookAt(Node* node, const Vector3& point, float duration, const Vector3& up = Vector3::Up());

  // Moves the world position through `points` on a Catmull-Rom curve that starts where the
  // node is, at an even speed; `resolution` is the number of samples per segment used to
  // measure the curve. Ends exactly on the last point; no points means no movement.
  static TweenHandle Path(Node* node, std::vector<Vector3> points, float duration, int resolution = 10);

  // Shakes the local rotation (degrees per axis) or local position: about `vibrato` turns
  // per second, each new direction within `randomness` degrees of the reverse of the last,
  // fading to nothing when `fadeOut`. Ends exactly on the value it started from.
  static TweenHandle ShakeRotation(Node* node, float duration, const Vector3& strength, float vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakePosition(Node* node, float duration, const Vector3& strength, float vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
};

}  // namespace islet
