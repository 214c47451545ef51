/*
 * Checks UiMotion through At(t), which turns a time in seconds into an offset and a scale. Two
 * looping kinds are loaded from JSON and sampled at chosen times, and a motion that was never
 * loaded is given a Bump.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/UiMotion.h"

namespace islet {
namespace {

TEST(UiMotionTest, LoopsReachTheirAmplitudeAndABumpSwellsOnceAndSettles) {
  UiMotion bob;
  bob.Load(nlohmann::json{{"kind", "Bob"}, {"amplitude", 14}, {"period", 0.8}, {"direction", {0, -1}}});
  EXPECT_NEAR(bob.At(0).offset.y, 0, 1e-4);
  EXPECT_NEAR(bob.At(0.4).offset.y, -14, 1e-3);  // half a period: at the target
  EXPECT_NEAR(bob.At(0.8 * 7).offset.y, 0, 1e-3);
  for (double t = 0; t < 1.6; t += 0.05) EXPECT_LE(-bob.At(t).offset.y, 14.001f) << t;

  UiMotion spread;
  spread.Load(nlohmann::json{{"kind", "Spread"}, {"amplitude", 50}, {"period", 1.2}, {"direction", {0.8, 0.6}}});
  EXPECT_LT(spread.At(0.2).offset.x, spread.At(0.6).offset.x);
  // The direction (0.8, 0.6) has length 1, so an amplitude of 50 gives an x offset of 50 * 0.8 =
  // 40 near the end.
  EXPECT_NEAR(spread.At(1.0).offset.x, 40, 1e-3);

  UiMotion counter;
  EXPECT_EQ(counter.Kind(), UiMotionKind::None);
  EXPECT_FLOAT_EQ(counter.At(3).scale, 1);
  counter.Bump(3);
  EXPECT_NEAR(counter.At(3 + UiMotion::kBumpSeconds / 2).scale, 1 + UiMotion::kBumpScale, 1e-4);
  EXPECT_FLOAT_EQ(counter.At(3 + UiMotion::kBumpSeconds).scale, 1);
  EXPECT_EQ(counter.At(10).offset, Vector2());
}

}  // namespace
}  // namespace islet
