#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace islet {

// What a tween animates on its target, so that callers can kill one kind of animation of a
// node (its scale, its colour) without touching the others.
enum class TweenChannel : int {
  None,
  Position, LocalPosition, LocalY,
  Scale, ScaleX, ScaleY, ScaleZ,
  Rotation, LocalRotation,
  Path, Shake,
  Color, Fill, Alpha,
  Anchored, AnchoredX, AnchoredY,
  OrthoSize,
  Value,
};

// How far a tween got in one evaluation.
enum class TweenStatus { Running, Done, TargetLost };

// One running animation. Tweens are owned by the TweenRunner (or by the chain that took
// them in) and reached through TweenHandle; game code never holds a Tween itself.
//
// Timing: a tween waits its delay, then "begins" (reads its start value), then applies the
// eased progress each frame; at the end it applies its end value exactly. A tween without
// delay begins when it is created, so the start value is the one at creation.
class Tween {
 public:
  Tween() = default;
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Evaluates the tween at `time` seconds since it was started (delay included); steps of
  // a chain are evaluated with their chain's time. Runs no completion callback of its own.
  virtual TweenStatus Evaluate(float time);
  // Its targets still exist (a tween without target is always alive).
  virtual bool TargetsAlive() const;
  // The play length after the delay.
  virtual float Duration() const { return duration_; }

  float Delay() const { return delay_; }
  Object* Target() const { return target_.Get(); }
  TweenChannel Channel() const { return channel_; }
  bool Unscaled() const { return unscaled_; }

 protected:
  // Reads the start value; called once, when the delay has passed.
  virtual void Begin() {}
  // Applies eased progress in [0, 1] (Back and Elastic overshoot).
  virtual void Apply(float eased) = 0;
  // Applies the end value exactly.
  virtual void ApplyEnd() = 0;

  float duration_ = 0;
  Ease ease_ = kDefaultEase;

 private:
  friend class TweenHandle;
  friend class TweenRunner;
  friend class TweenChain;
  friend class ChainTween;

  float delay_ = 0;
  bool unscaled_ = false;
  bool begun_ = false;
  bool finished_ = false;  // completed or killed; the runner drops it
  bool nested_ = false;    // owned by a chain, not advanced by the runner
  float time_ = 0;         // seconds since start, delay included (runner-owned tweens)
  Weak<Object> target_;
  Weak<Object> guard_;     // a component the setter writes to; its loss stops the tween too
  bool hasTarget_ = false;
  bool hasGuard_ = false;
  TweenChannel channel_ = TweenChannel::None;
  std::function<void()> onComplete_;
  std::weak_ptr<Tween> chain_;  // the chain that owns this step
};

// A weak reference to a tween. Every call on a handle whose tween has ended (completed,
// killed, or stopped because its target is gone) does nothing, so keeping a handle to
// "the running move" and killing it later is always safe. Setters return the handle for
// chaining: `NodeTweens::Scale(n, 1, 0.25f).SetEase(Ease::OutBack).OnComplete(...)`.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}

  // True while the tween is waiting or playing.
  bool IsActive() const;
  // Stops the tween. With `complete`, its end value is applied first (for a chain: every
  // remaining step, in order) and its completion callback runs. A tween taken into a chain
  // kills its chain.
  void Kill(bool complete = false) const;

  const TweenHandle& SetEase(Ease ease) const;
  // Waits `seconds` before playing; the start value is then read when the wait ends.
  const TweenHandle& SetDelay(float seconds) const;
  // Advances on real frame time instead of game time (not slowed by the time scale).
  const TweenHandle& SetUnscaled(bool unscaled = true) const;
  // Called once, after the end value was applied; not called when the tween is killed
  // without completion or stops because its target is gone.
  const TweenHandle& OnComplete(std::function<void()> callback) const;
  // The node or component the tween animates, for TweenRunner::Kill by target; when the
  // target is destroyed the tween stops silently at its next step.
  const TweenHandle& SetTarget(Object* target, TweenChannel channel = TweenChannel::None) const;
  // An extra object the tween writes to (a component of the target node); its loss stops
  // the tween as well.
  const TweenHandle& SetGuard(Object* guard) const;

  // The tween itself while it is active, else null.
  Tween* Get() const;
  bool operator==(const TweenHandle& o) const;

 private:
  friend class TweenChain;
  friend class ChainTween;
  std::shared_ptr<Tween> Lock() const;
  std::weak_ptr<Tween> tween_;
};

}  // namespace islet
