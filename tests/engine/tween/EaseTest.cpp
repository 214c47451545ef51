/*
 * Checks the easing curves as plain functions of time, with no engine running: their ends, known
 * values in between, and the shapes that tell them apart.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace islet {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum's own table, so a curve added there is covered as well. Times outside 0 to 1
  // must give the end values exactly.
  for (auto& [ease, name] : EnumInfo<Ease>::kEntries) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(EvaluateEase(ease, 0), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1), 1.0f);
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
  }
}

TEST(Ease, KnownMidpoints) {
  // For example, OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 * 0.25
  // = 0.125.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(EnumName(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, BackOvershootsAndInCurvesLagOutCurves) {
  // Results may leave the 0 to 1 range, so users of a curve cannot rely on that bound.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_LT(EvaluateEase(Ease::InSine, 0.3f), EvaluateEase(Ease::OutSine, 0.3f));
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace islet
