#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

class InputTest : public EngineTest {};

TEST_F(InputTest, PhasesAndThePrimaryPointerAcrossFrames) {
  Input& in = Input::Instance();
  in.FingerDown(3, {10, 10});
  in.FingerUp(3);  // a tap between two frames is not lost
  Tick();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerHeld());
  Tick();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
  Tick();
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_EQ(in.PrimaryFinger(), -1);

  // Two fingers: the first is primary; moves add up within a frame; still fingers are stationary.
  in.FingerDown(0, {100, 100});
  Tick();
  in.FingerDown(1, {300, 300});
  in.FingerMove(0, {110, 100});
  in.FingerMove(0, {120, 105});
  Tick();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(20, 5));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(in.PrimaryFinger(), 0);
  EXPECT_FALSE(in.PointerDown());
  EXPECT_EQ(in.PointerPosition(), Vector2(120, 105));
  Tick();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.FingerCancel(0);
  Tick();
  Tick();
  EXPECT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.PrimaryFinger(), -1);  // the second finger does not become primary
  EXPECT_EQ(in.GetTouch(5).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace islet::test
