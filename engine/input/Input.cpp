/*
 * Turns raw finger events, queued as they arrive, into one consistent set of touches per frame.
 * The constructor registers Step with the engine's Input phase; Step drops the touches that ended
 * last frame, replays the queue and then derives the pointer flags from the primary finger.
 * Readers see only what the last Step left behind.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {
namespace {
Input* g_input = nullptr;
}  // namespace

Input& Input::Instance() { return RegistryInstance(g_input); }

Input::Input() { systemId_ = Engine::Instance().AddSystem(FramePhase::Input, [this] { Step(); }); }

Input::~Input() {
  if (Engine::Exists()) Engine::Instance().RemoveSystem(systemId_);
}

void Input::FingerDown(int fingerId, Vector2 position) { queue_.push_back({EventKind::Down, fingerId, position}); }
void Input::FingerMove(int fingerId, Vector2 position) { queue_.push_back({EventKind::Move, fingerId, position}); }
void Input::FingerUp(int fingerId) { queue_.push_back({EventKind::Up, fingerId, {}}); }
void Input::FingerCancel(int fingerId) { queue_.push_back({EventKind::Cancel, fingerId, {}}); }

void Input::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("Input: screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return;
  }
  width_ = width;
  height_ = height;
}

Touch Input::GetTouch(int i) const {
  if (i < 0 || i >= TouchCount()) return Touch{-1, {}, {}, TouchPhase::Canceled};
  return touches_[static_cast<size_t>(i)];
}

// The pointer goes stale when touches_ grows or is erased from, so look it up afresh for each
// event.
Touch* Input::Find(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::Step() {
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.IsDown(); }),
                 touches_.end());
  // Must follow the erase: a primary finger that lifted last frame is forgotten only now, so
  // PointerUp had its frame.
  if (!Find(primary_)) primary_ = -1;
  // Taken before any event is applied, so a finger landing while another was still held does not
  // become primary, even if that other one lifts in this same batch.
  bool othersDown = !touches_.empty();
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  // A finger that went down or lifted this frame keeps its later events for the next frame.
  std::vector<int> settled;
  std::vector<Event> later;
  for (const Event& e : queue_) {
    // Down, Move, Up queued together for one finger give Began now; Move and Up wait, and the next
    // step ends the touch.
    if (std::find(settled.begin(), settled.end(), e.fingerId) != settled.end()) {
      later.push_back(e);
      continue;
    }
    Touch* t = Find(e.fingerId);
    switch (e.kind) {
      case EventKind::Down:
        if (t) break;
        touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        settled.push_back(e.fingerId);
        if (primary_ < 0 && !othersDown) primary_ = e.fingerId;
        break;
      case EventKind::Move:
        if (!t) break;
        // Several moves in one frame add up: x going 10, 14, 19 gives a delta of 9.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        break;
      case EventKind::Up:
      case EventKind::Cancel:
        if (!t) break;
        t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        settled.push_back(e.fingerId);
        break;
    }
  }
  queue_.swap(later);

  const Touch* p = Find(primary_);
  pointerDown_ = p && p->phase == TouchPhase::Began;
  pointerHeld_ = p && p->IsDown();
  pointerUp_ = p && !p->IsDown();
  if (p) pointerPosition_ = p->position;
}

}  // namespace islet
