#pragma once
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace islet {

// The easing curves a tween can follow. Each maps progress t in [0, 1] to an eased
// progress that is 0 at t = 0 and 1 at t = 1 (Back and Elastic overshoot in between).
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease of a tween that names none: a gentle out-quad, quick at first and settling at
// the end, which suits window animations, counters and camera zooms alike.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress of `t`; t is clamped to [0, 1], so the ends are exact.
float EvaluateEase(Ease ease, float t);

template <>
struct EnumInfo<Ease> {
  static constexpr std::pair<Ease, std::string_view> kEntries[] = {
      {Ease::Linear, "Linear"},       {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
      {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
      {Ease::InOutCubic, "InOutCubic"}, {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},
      {Ease::InOutSine, "InOutSine"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
      {Ease::InOutBack, "InOutBack"}, {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
      {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
      {Ease::InOutBounce, "InOutBounce"},
  };
};

}  // namespace islet
