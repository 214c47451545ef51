/*
 * Plays one pinch as a small state machine: Start sets the distances, and each BeforeStep sends
 * one stage until stage_ is back at -1.
 */
#include "client/scene/WheelPinch.h"

#include "engine/input/Input.h"

namespace islet::client {
namespace {

// The fingers' distance before a notch, and how much a notch changes it.
constexpr float kSpan = 120, kStep = 40;

}  // namespace

void WheelPinch::Start(Vector2 centre, bool zoomIn) {
  if (Active()) return;
  centre_ = centre;
  from_ = kSpan;
  to_ = zoomIn ? kSpan + kStep : kSpan - kStep;
  stage_ = 0;
}

void WheelPinch::BeforeStep() {
  if (!Active()) return;
  Input& input = Input::Instance();
  // The fingers lie level on either side of the centre: around x = 400 they start at 340 and 460,
  // and zooming in moves them to 320 and 480.
  auto at = [&](float span, float side) { return centre_ + Vector2{side * span * 0.5f, 0}; };
  switch (stage_) {
    case 0:
      input.FingerDown(kFingerA, at(from_, -1));
      input.FingerDown(kFingerB, at(from_, 1));
      break;
    case 1:
      input.FingerMove(kFingerA, at(to_, -1));
      input.FingerMove(kFingerB, at(to_, 1));
      break;
    default:
      input.FingerCancel(kFingerA);
      input.FingerCancel(kFingerB);
      break;
  }
  stage_ = stage_ >= 2 ? -1 : stage_ + 1;
}

}  // namespace islet::client
