#pragma once
#include <vector>

#include "engine/input/Touch.h"

namespace islet {

// The touch screen. A window (or a test) feeds raw finger events at any time; they are applied
// at the start of the next frame (the engine's Input phase), so every reader of a frame sees the
// same touches. Per finger, at most one of "went down" and "lifted" happens in a frame: a
// finger that goes down and up between two frames is seen down for one frame and up in the
// next, so a quick tap is never lost.
//
// The primary pointer is the finger that went down while no other was down (a mouse drives it
// as finger 0); it stays primary until it lifts.
class Input {
 public:
  // The engine-level instance; created on first use, it registers its Input-phase step.
  static Input& Instance();

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Raw events, queued for the next frame. A down of a finger that is already down, or a move
  // or up of a finger that is not, is ignored when applied.
  void FingerDown(int fingerId, Vector2 position);
  void FingerMove(int fingerId, Vector2 position);
  void FingerUp(int fingerId);
  void FingerCancel(int fingerId);

  // Screen size in pixels (default 750 x 1334). Non-positive values are refused (logged).
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }

  // The touches of this frame, in the order the fingers went down (lifted ones included in the
  // frame they lift).
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // The i-th touch; a default touch (phase Canceled) when out of range.
  Touch GetTouch(int i) const;
  const std::vector<Touch>& Touches() const { return touches_; }

  // The primary pointer: went down this frame, is held (including its first frame), lifted
  // this frame; its position (the last known one when no finger is down).
  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerUp_; }
  Vector2 PointerPosition() const { return pointerPosition_; }
  // Id of the primary finger while one is down or lifted this frame, else -1.
  int PrimaryFinger() const { return primary_; }

  // Applies the queued events as one frame; the engine calls it through the Input phase.
  void Step();

 private:
  enum class EventKind { Down, Move, Up, Cancel };
  struct Event {
    EventKind kind;
    int fingerId;
    Vector2 position;
  };
  Touch* Find(int fingerId);

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  int width_ = 750, height_ = 1334;
  int primary_ = -1;
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  Vector2 pointerPosition_;
  int systemId_ = 0;
};

}  // namespace islet
