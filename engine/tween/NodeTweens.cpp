/*
 * Plain properties are tweened through Start with a getter and a setter, while turns toward a
 * point, paths and shakes need state of their own and are Tween objects handed to the runner by
 * Attach. Both routes make the node the target under a channel. Public calls check the node first,
 * because the helpers behind them use it without a test. The custom tweens read the node in Begin
 * rather than in their constructors, so a delay makes them start from where the node is by then.
 */
#include "engine/tween/NodeTweens.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/ValueTween.h"

namespace islet {
namespace {

// The name is that of the public call, so the log tells which request was dropped. On false the
// caller returns an empty handle, on which later setters do nothing.
bool Check(const Node* node, const char* what) {
  if (node) return true;
  Log::Warning(std::string("Tween of a missing node ignored: ") + what);
  return false;
}

// A node property tween. The node is the target, so the callables never outlive it.
template <class T, class Get, class Set>
TweenHandle Start(Node* node, TweenChannel channel, Get get, Set set, const T& end, float duration) {
  return StartValueTween<T>(std::move(get), std::move(set), end, duration).SetTarget(node, channel);
}

// Used for tweens with their own Begin and Apply. The runner gets the tween first, and the target
// is then set through the handle it returns.
TweenHandle Attach(Node* node, TweenChannel channel, std::shared_ptr<Tween> tween) {
  return TweenRunner::Instance().Add(std::move(tween)).SetTarget(node, channel);
}

// Faces a point whose direction is taken when the turn begins.
class LookAtTween : public Tween {
 public:
  LookAtTween(Node* node, const Vector3& point, const Vector3& up, float duration)
      : node_(node), point_(point), up_(up) {
    // Set in the body because a constructor's initialiser list cannot name a member of the base
    // class.
    duration_ = duration;
  }

 protected:
  void Begin() override {
    start_ = node_->Rotation();
    Vector3 dir = point_ - node_->Position();
    // A zero direction gives nothing to look along, so the turn ends on the rotation it started
    // from and the node holds still.
    end_ = dir == Vector3::Zero() ? start_ : Quaternion::LookRotation(dir, up_);
  }
  // Writes an absolute rotation between two fixed ones, so a rotation set by other code is
  // overwritten on the next step.
  void Apply(float eased) override { node_->SetRotation(Quaternion::Slerp(start_, end_, eased)); }
  void ApplyEnd() override { node_->SetRotation(end_); }

 private:
  Node* node_;
  Vector3 point_, up_;
  Quaternion start_, end_;
};

// Follows a Catmull-Rom curve from where the node is when the move begins.
class PathTween : public Tween {
 public:
  PathTween(Node* node, std::vector<Vector3> points, int resolution, float duration)
      : node_(node), points_(std::move(points)), resolution_(resolution) {
    duration_ = duration;
  }

 protected:
  void Begin() override {
    if (points_.empty()) return;
    // The node's position becomes the first control point, so three given points make three
    // segments; if the node already stands on the first point, the path merges the two. points_ is
    // copied, not moved, because ApplyEnd needs its last point and Begin can run again after
    // SetDelay.
    std::vector<Vector3> all{node_->Position()};
    all.insert(all.end(), points_.begin(), points_.end());
    path_ = CatmullRomPath(std::move(all), resolution_);
  }
  void Apply(float eased) override {
    // The eased value is a fraction of the curve's length. PointAt clamps it, so a Back or Elastic
    // ease rests at an end of the path instead of overshooting it.
    if (!path_.Empty()) node_->SetPosition(path_.PointAt(eased));
  }
  void ApplyEnd() override {
    if (!points_.empty()) node_->SetPosition(points_.back());
  }

 private:
  Node* node_;
  std::vector<Vector3> points_;
  int resolution_;
  CatmullRomPath path_;
};

// One axis of the local scale, leaving the other two to other tweens.
TweenHandle ScaleAxis(Node* node, float Vector3::*axis, TweenChannel channel, float value, float duration,
                      const char* what) {
  if (!Check(node, what)) return {};
  return Start(
      node, channel, [node, axis] { return node->LocalScale().*axis; },
      [node, axis](float v) {
        // The scale is read again on each step to keep what others wrote to the remaining axes:
        // setting y to 5 on (1, 2, 3) writes (1, 5, 3).
        Vector3 s = node->LocalScale();
        s.*axis = v;
        node->SetLocalScale(s);
      },
      value, duration);
}

TweenHandle Shake(Node* node, ShakeTween::Kind kind, float duration, const Vector3& strength, float vibrato,
                  float randomness, bool fadeOut) {
  // The values are matched to the fields by position, so this order must follow the declaration of
  // Settings; swapping two of the floats would still compile.
  ShakeTween::Settings s{duration, strength, vibrato, randomness, fadeOut};
  return Attach(node, TweenChannel::Shake, std::make_shared<ShakeTween>(node, kind, s));
}

}  // namespace

TweenHandle NodeTweens::Move(Node* node, const Vector3& position, float duration) {
  if (!Check(node, "Move")) return {};
  return Start(
      node, TweenChannel::Position, [node] { return node->Position(); },
      [node](const Vector3& v) { node->SetPosition(v); }, position, duration);
}

TweenHandle NodeTweens::MoveLocal(Node* node, const Vector3& localPosition, float duration) {
  if (!Check(node, "MoveLocal")) return {};
  return Start(
      node, TweenChannel::LocalPosition, [node] { return node->LocalPosition(); },
      [node](const Vector3& v) { node->SetLocalPosition(v); }, localPosition, duration);
}

TweenHandle NodeTweens::MoveLocalY(Node* node, float y, float duration) {
  if (!Check(node, "MoveLocalY")) return {};
  return Start(
      node, TweenChannel::LocalY, [node] { return node->LocalPosition().y; },
      [node](float v) {
        // x and z are taken afresh on each step, so a tween that moves the node sideways is not
        // undone.
        Vector3 p = node->LocalPosition();
        node->SetLocalPosition({p.x, v, p.z});
      },
      y, duration);
}

// Leaves the null check to the vector overload, so the warning appears once.
TweenHandle NodeTweens::Scale(Node* node, float uniform, float duration) {
  return Scale(node, Vector3{uniform, uniform, uniform}, duration);
}

TweenHandle NodeTweens::Scale(Node* node, const Vector3& scale, float duration) {
  if (!Check(node, "Scale")) return {};
  return Start(
      node, TweenChannel::Scale, [node] { return node->LocalScale(); },
      [node](const Vector3& v) { node->SetLocalScale(v); }, scale, duration);
}

TweenHandle NodeTweens::ScaleX(Node* node, float x, float duration) {
  return ScaleAxis(node, &Vector3::x, TweenChannel::ScaleX, x, duration, "ScaleX");
}

TweenHandle NodeTweens::ScaleY(Node* node, float y, float duration) {
  return ScaleAxis(node, &Vector3::y, TweenChannel::ScaleY, y, duration, "ScaleY");
}

TweenHandle NodeTweens::ScaleZ(Node* node, float z, float duration) {
  return ScaleAxis(node, &Vector3::z, TweenChannel::ScaleZ, z, duration, "ScaleZ");
}

TweenHandle NodeTweens::Rotate(Node* node, const Vector3& euler, float duration) {
  if (!Check(node, "Rotate")) return {};
  // The angles are turned into a quaternion first, so the tween blends rotations, not angle
  // triples: from 0 to 350 degrees about one axis is a turn of 10 degrees the other way.
  return Start(
      node, TweenChannel::Rotation, [node] { return node->Rotation(); },
      [node](const Quaternion& q) { node->SetRotation(q); }, Quaternion::Euler(euler), duration);
}

TweenHandle NodeTweens::LocalRotate(Node* node, const Vector3& euler, float duration) {
  if (!Check(node, "LocalRotate")) return {};
  return Start(
      node, TweenChannel::LocalRotation, [node] { return node->LocalRotation(); },
      [node](const Quaternion& q) { node->SetLocalRotation(q); }, Quaternion::Euler(euler), duration);
}

TweenHandle NodeTweens::LookAt(Node* node, const Vector3& point, float duration, const Vector3& up) {
  if (!Check(node, "LookAt")) return {};
  // Shares the Rotation channel with Rotate, since both write the world rotation.
  return Attach(node, TweenChannel::Rotation, std::make_shared<LookAtTween>(node, point, up, duration));
}

TweenHandle NodeTweens::Path(Node* node, std::vector<Vector3> points, float duration, int resolution) {
  if (!Check(node, "Path")) return {};
  // Has a channel of its own although it writes the world position as Move does, so stopping one
  // by channel is a separate request from stopping the other.
  return Attach(node, TweenChannel::Path,
                std::make_shared<PathTween>(node, std::move(points), resolution, duration));
}

TweenHandle NodeTweens::ShakeRotation(Node* node, float duration, const Vector3& strength, float vibrato,
                                      float randomness, bool fadeOut) {
  if (!Check(node, "ShakeRotation")) return {};
  return Shake(node, ShakeTween::Kind::Rotation, duration, strength, vibrato, randomness, fadeOut);
}

TweenHandle NodeTweens::ShakePosition(Node* node, float duration, const Vector3& strength, float vibrato,
                                      float randomness, bool fadeOut) {
  if (!Check(node, "ShakePosition")) return {};
  // Position and rotation shakes share the Shake channel, so killing it on a node stops both
  // kinds.
  return Shake(node, ShakeTween::Kind::Position, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace islet
