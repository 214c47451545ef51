#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace islet {

// Owns every running tween and advances them in the engine's tween phase of each frame
// (after routines, before LateUpdate). One instance per run, created on first use.
//
// A tween created during the pass (from a completion callback) first advances next frame;
// a tween killed during the pass is skipped from then on. Tweens advance whether or not
// their target node is active; a tween whose target is gone stops silently.
class TweenRunner {
 public:
  static TweenRunner& Instance();

  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // Takes ownership of a new tween and begins it unless it waits for a delay.
  TweenHandle Add(std::shared_ptr<Tween> tween);

  // Kills every tween whose target is `target` (of that channel only, in the second form).
  // Returns how many were killed; with `complete`, each is completed first.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Object* target, TweenChannel channel, bool complete = false);
  // True when a tween of that target is active (of that channel, unless it is None).
  static bool IsTweening(const Object* target, TweenChannel channel = TweenChannel::None);
  // Tweens waiting or playing now (for tests and benchmarks).
  static int ActiveCount();

  // Ends one tween: completes it first when asked. Used by TweenHandle::Kill.
  static void Finish(const std::shared_ptr<Tween>& tween, bool complete);

 private:
  void Step();
  int KillMatching(const Object* target, bool anyChannel, TweenChannel channel, bool complete);

  std::vector<std::shared_ptr<Tween>> tweens_;
  int systemId_ = 0;
  bool stepping_ = false;
};

}  // namespace islet
