#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace islet {

class ChainTween;

// Tweens played one after another (Append) or beside the previous step (Join), with pauses
// and calls in between. A chain is itself a tween: it has a handle, a delay, scaled or
// unscaled time and a completion callback; killing it stops the remaining steps. Each step
// reads its start value when it begins, so "to 0.9, then to 1.1, then to 1" works on the
// value the step before left. When the target of any step is gone, the whole chain stops
// silently.
//
//   TweenChain chain;
//   chain.Append(NodeTweens::ScaleY(n, 0.9f, 0.1f)).Append(NodeTweens::ScaleY(n, 1, 0.1f));
//   TweenHandle h = chain.Play();
class TweenChain {
 public:
  TweenChain();

  // Takes over a tween just created (it stops running on its own) as the next step.
  // An ended handle adds nothing.
  TweenChain& Append(const TweenHandle& step);
  // Takes over a tween to play at the same time as the last appended step.
  TweenChain& Join(const TweenHandle& step);
  // A pause of `seconds` before the next step.
  TweenChain& AppendInterval(float seconds);
  // A call made when the chain reaches this point.
  TweenChain& AppendCallback(std::function<void()> call);

  // Total length of the steps (without the chain's delay).
  float Duration() const;
  // Hands the chain to the runner and returns its handle. A chain without a target of its
  // own takes the target and channel of its first step that has one. Play once.
  TweenHandle Play();

 private:
  TweenChain& Take(const TweenHandle& step, bool join);

  std::shared_ptr<ChainTween> impl_;
  bool played_ = false;
};

}  // namespace islet
