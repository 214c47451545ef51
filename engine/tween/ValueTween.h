#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenRunner.h"

namespace islet {

// Interpolation of the value kinds a tween can animate. Quaternions follow the shortest
// arc (an overshooting ease is held at the ends).
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) { return Vector3::Lerp(a, b, t); }
inline Color TweenLerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
inline Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }

// A tween of one value read through `get` (once, when the tween begins) and written through
// `set` each frame, from the value read to `end`. Get and Set are callables held by value,
// so the node helpers inline them; TweenValue wraps std::function ones.
template <class T, class Get, class Set>
class ValueTween : public Tween {
 public:
  ValueTween(Get get, Set set, T end, float duration) : get_(std::move(get)), set_(std::move(set)), end_(end) {
    duration_ = duration;
  }

 protected:
  void Begin() override { start_ = get_(); }
  void Apply(float eased) override { set_(TweenLerp(start_, end_, eased)); }
  void ApplyEnd() override { set_(end_); }

 private:
  Get get_;
  Set set_;
  T start_{};
  T end_;
};

// Starts a tween of a value of kind T and returns its handle. The callables must stay
// valid while the tween runs: give the tween a target (SetTarget) when they reach into a
// node, so that its destruction stops the tween.
template <class T, class Get, class Set>
TweenHandle StartValueTween(Get get, Set set, T end, float duration) {
  return TweenRunner::Instance().Add(
      std::make_shared<ValueTween<T, Get, Set>>(std::move(get), std::move(set), end, duration));
}

// The general form through a getter and a setter: float, Vector2, Vector3, Color or
// Quaternion; T is taken from `end`.
template <class T>
TweenHandle TweenValue(std::type_identity_t<std::function<T()>> get,
                       std::type_identity_t<std::function<void(const T&)>> set, T end, float duration) {
  return StartValueTween<T>(std::move(get), std::move(set), end, duration);
}

}  // namespace islet
