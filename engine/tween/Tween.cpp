/*
 * Evaluate turns a time into calls of Begin, Apply and ApplyEnd, and TweenHandle lets callers
 * adjust or stop a tween without owning it. Handles hold weak pointers, so the setters and Kill go
 * through Lock and do nothing once the tween is finished or gone.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenRunner.h"

namespace islet {

TweenStatus Tween::Evaluate(float time) {
  if (time < delay_) return TweenStatus::Running;
  // Begin waits for the delay and comes before the end test, so even a tween of zero duration has
  // begun when ApplyEnd runs.
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  float local = time - delay_;
  if (duration_ <= 0 || local >= duration_) {
    ApplyEnd();
    return TweenStatus::Done;
  }
  Apply(EvaluateEase(ease_, local / duration_));
  return TweenStatus::Running;
}

bool Tween::TargetsAlive() const {
  // The flag tells a target that was never set from one that has been destroyed; only the second
  // counts as dead.
  if (hasTarget_ && !target_) return false;
  if (hasGuard_ && !guard_) return false;
  return true;
}

std::shared_ptr<Tween> TweenHandle::Lock() const {
  auto t = tween_.lock();
  if (!t || t->finished_) return nullptr;
  // A step is over once its chain is.
  if (auto chain = t->chain_.lock(); chain && chain->finished_) return nullptr;
  return t;
}

bool TweenHandle::IsActive() const { return Lock() != nullptr; }

// The temporary shared pointer is released on return, so the result is valid only while something
// else owns the tween.
Tween* TweenHandle::Get() const { return Lock().get(); }

bool TweenHandle::operator==(const TweenHandle& o) const {
  // Compares ownership, so handles to one tween stay equal after it is freed, and two empty
  // handles are equal.
  return !tween_.owner_before(o.tween_) && !o.tween_.owner_before(tween_);
}

void TweenHandle::Kill(bool complete) const {
  auto t = Lock();
  if (!t) return;
  // Killing a step ends the whole chain it belongs to.
  if (auto chain = t->chain_.lock()) t = chain;
  TweenRunner::Finish(t, complete);
}

const TweenHandle& TweenHandle::SetEase(Ease ease) const {
  if (auto t = Lock()) t->ease_ = ease;
  return *this;
}

const TweenHandle& TweenHandle::SetDelay(float seconds) const {
  if (auto t = Lock()) {
    // With time_ at 3, a delay of 5 makes Begin run again later, while a delay of 2 keeps the
    // start value already read.
    t->delay_ = seconds < 0 ? 0 : seconds;
    // A delayed tween starts from the value found when the wait ends.
    if (t->delay_ > t->time_) t->begun_ = false;
  }
  return *this;
}

const TweenHandle& TweenHandle::SetUnscaled(bool unscaled) const {
  if (auto t = Lock()) t->unscaled_ = unscaled;
  return *this;
}

const TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) const {
  // Replaces an earlier callback instead of adding to it.
  if (auto t = Lock()) t->onComplete_ = std::move(callback);
  return *this;
}

const TweenHandle& TweenHandle::SetTarget(Object* target, TweenChannel channel) const {
  if (auto t = Lock()) {
    t->target_.Reset(target);
    t->hasTarget_ = target != nullptr;
    t->channel_ = channel;
  }
  return *this;
}

const TweenHandle& TweenHandle::SetGuard(Object* guard) const {
  if (auto t = Lock()) {
    t->guard_.Reset(guard);
    t->hasGuard_ = guard != nullptr;
  }
  return *this;
}

}  // namespace islet
