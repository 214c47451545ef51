#include "engine/tween/TweenChain.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace islet {

// The chain as the runner sees it: a tween whose progress is the time line of its steps.
class ChainTween : public Tween {
 public:
  struct Step {
    float start = 0;
    float length = 0;
    std::shared_ptr<Tween> tween;  // null for a pause or a call
    std::function<void()> call;
    bool done = false;
  };

  float Duration() const override { return total_; }

  bool TargetsAlive() const override {
    if (!Tween::TargetsAlive()) return false;
    for (size_t i = next_; i < steps_.size(); ++i)
      if (!steps_[i].done && steps_[i].tween && !steps_[i].tween->TargetsAlive()) return false;
    return true;
  }

  TweenStatus Evaluate(float time) override {
    if (time < delay_) return TweenStatus::Running;
    begun_ = true;
    const float local = time - delay_;
    // Steps are kept in order of their start; a call may kill the chain (finished_).
    for (size_t i = next_; i < steps_.size(); ++i) {
      Step& s = steps_[i];
      if (s.done) continue;
      if (s.start > local) break;
      if (s.tween) {
        if (!s.tween->TargetsAlive()) return TweenStatus::TargetLost;
        TweenStatus st = s.tween->Evaluate(local - s.start);
        if (st == TweenStatus::TargetLost) return st;
        if (st != TweenStatus::Done) continue;
        s.done = true;
        s.tween->finished_ = true;
        if (auto cb = std::move(s.tween->onComplete_)) cb();
      } else {
        if (local < s.start + s.length) continue;
        s.done = true;
        if (auto cb = std::move(s.call)) cb();
      }
      if (finished_) return TweenStatus::Running;
    }
    while (next_ < steps_.size() && steps_[next_].done) ++next_;
    return next_ == steps_.size() && local >= total_ ? TweenStatus::Done : TweenStatus::Running;
  }

  void Add(Step s, bool join) {
    s.start = join ? lastStart_ : total_;
    if (!join) lastStart_ = s.start;
    total_ = std::max(total_, s.start + s.length);
    // Keep the order of starts: a joined step goes after the steps that start with it.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), s.start,
                               [](float v, const Step& e) { return v < e.start; });
    steps_.insert(at, std::move(s));
  }

  void TakeTargetFromSteps() {
    if (hasTarget_) return;
    for (auto& s : steps_)
      if (s.tween && s.tween->hasTarget_) {
        target_ = s.tween->target_;
        hasTarget_ = true;
        channel_ = s.tween->channel_;
        return;
      }
  }

  // A chain applies its steps; it has no value of its own.
  void Apply(float) override {}
  void ApplyEnd() override {}

  std::vector<Step> steps_;
  size_t next_ = 0;
  float total_ = 0;
  float lastStart_ = 0;

  friend class TweenChain;
};

TweenChain::TweenChain() : impl_(std::make_shared<ChainTween>()) {}

TweenChain& TweenChain::Take(const TweenHandle& step, bool join) {
  if (auto t = step.Lock()) {
    t->nested_ = true;  // the runner drops it; the chain evaluates it from now on
    t->begun_ = false;
    t->time_ = 0;
    t->chain_ = impl_;
    impl_->Add({0, t->delay_ + t->Duration(), t, nullptr, false}, join);
  }
  return *this;
}

TweenChain& TweenChain::Append(const TweenHandle& step) { return Take(step, false); }

TweenChain& TweenChain::Join(const TweenHandle& step) { return Take(step, true); }

TweenChain& TweenChain::AppendInterval(float seconds) {
  impl_->Add({0, seconds < 0 ? 0 : seconds, nullptr, nullptr, false}, false);
  return *this;
}

TweenChain& TweenChain::AppendCallback(std::function<void()> call) {
  impl_->Add({0, 0, nullptr, std::move(call), false}, false);
  return *this;
}

float TweenChain::Duration() const { return impl_->total_; }

TweenHandle TweenChain::Play() {
  if (played_) {
    Log::Warning("A tween chain was played twice; the second play is ignored");
    return TweenHandle{std::weak_ptr<Tween>(impl_)};
  }
  played_ = true;
  impl_->TakeTargetFromSteps();
  return TweenRunner::Instance().Add(impl_);
}

}  // namespace islet
