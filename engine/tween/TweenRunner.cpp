#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {
namespace {
TweenRunner* g_runner = nullptr;
// Far past the end of any tween: evaluating there applies every end value.
constexpr float kEndOfTime = 1e30f;
}  // namespace

TweenRunner& TweenRunner::Instance() { return RegistryInstance(g_runner); }

TweenRunner::TweenRunner() {
  systemId_ = Engine::Instance().AddSystem(FramePhase::Tweens, [this] { Step(); });
}

TweenRunner::~TweenRunner() {
  if (Engine::Exists()) Engine::Instance().RemoveSystem(systemId_);
}

TweenHandle TweenRunner::Add(std::shared_ptr<Tween> tween) {
  tween->begun_ = true;
  tween->Begin();
  TweenHandle h{std::weak_ptr<Tween>(tween)};
  tweens_.push_back(std::move(tween));
  return h;
}

void TweenRunner::Finish(const std::shared_ptr<Tween>& t, bool complete) {
  if (!t || t->finished_) return;
  // A tween whose target is gone ends silently, even when asked to complete.
  if (!t->TargetsAlive()) complete = false;
  if (complete) {
    if (!t->begun_) {
      t->begun_ = true;
      t->Begin();
    }
    t->Evaluate(kEndOfTime);
  }
  t->finished_ = true;
  if (complete && t->onComplete_) {
    auto callback = std::move(t->onComplete_);
    callback();
  }
}

void TweenRunner::Step() {
  if (!g_runner || stepping_ || tweens_.empty()) return;
  stepping_ = true;
  const float dt = Engine::Instance().DeltaTime();
  const float udt = Engine::Instance().UnscaledDeltaTime();
  // Index loop up to the count at the start: callbacks may append (those wait for the next
  // frame) or kill (marked finished, skipped); the shared_ptr keeps the one running alive.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->finished_ || t->nested_) continue;
    if (!t->TargetsAlive()) {
      t->finished_ = true;
      continue;
    }
    t->time_ += t->unscaled_ ? udt : dt;
    TweenStatus status = t->Evaluate(t->time_);
    if (t->finished_) continue;  // a step callback of a chain killed it
    if (status == TweenStatus::TargetLost) {
      t->finished_ = true;
    } else if (status == TweenStatus::Done) {
      t->finished_ = true;
      if (t->onComplete_) {
        auto callback = std::move(t->onComplete_);
        callback();
      }
    }
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->finished_ || t->nested_; });
  stepping_ = false;
}

int TweenRunner::KillMatching(const Object* target, bool anyChannel, TweenChannel channel, bool complete) {
  if (!target) return 0;
  // Snapshot first: a completion callback may start or kill other tweens.
  std::vector<std::shared_ptr<Tween>> hits;
  for (auto& t : tweens_)
    if (!t->finished_ && !t->nested_ && t->target_.Get() == target && (anyChannel || t->channel_ == channel))
      hits.push_back(t);
  int killed = 0;
  for (auto& t : hits) {
    if (t->finished_) continue;
    Finish(t, complete);
    ++killed;
  }
  return killed;
}

int TweenRunner::Kill(const Object* target, bool complete) {
  return g_runner ? g_runner->KillMatching(target, true, TweenChannel::None, complete) : 0;
}

int TweenRunner::Kill(const Object* target, TweenChannel channel, bool complete) {
  return g_runner ? g_runner->KillMatching(target, false, channel, complete) : 0;
}

bool TweenRunner::IsTweening(const Object* target, TweenChannel channel) {
  if (!g_runner || !target) return false;
  for (auto& t : g_runner->tweens_)
    if (!t->finished_ && !t->nested_ && t->target_.Get() == target &&
        (channel == TweenChannel::None || t->channel_ == channel))
      return true;
  return false;
}

int TweenRunner::ActiveCount() {
  if (!g_runner) return 0;
  return static_cast<int>(std::count_if(g_runner->tweens_.begin(), g_runner->tweens_.end(),
                                        [](auto& t) { return !t->finished_ && !t->nested_; }));
}

}  // namespace islet
