/*
 * Computes where a moving picture is drawn at a given time. At keeps no state between calls: it
 * derives a phase from the time and the period, shapes it by kind, and multiplies a running bump
 * into the scale.
 */
#include "engine/ui/UiMotion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace islet {

ISLET_REGISTER_COMPONENT(UiMotion);

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

UiMotion::Pose UiMotion::At(double now) const {
  Pose pose;
  // The phase runs from 0 up to 1: with period 2, time 5 gives 0.5. A period of zero or less holds
  // it at 0, the rest pose.
  double phase = period_ > 0 ? std::fmod(now, static_cast<double>(period_)) / period_ : 0;
  if (phase < 0) phase += 1;
  switch (kind_) {
    case UiMotionKind::Bob: {
      // Quick towards the target, slower back: a tap rather than a sway.
      float k = static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * phase));
      pose.offset = direction_ * (amplitude_ * k * k);
      break;
    }
    case UiMotionKind::Pulse:
      pose.scale = 1 + amplitude_ * static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * phase));
      break;
    case UiMotionKind::Spread: {
      // Out over the first two thirds, a short rest, then back to the start at once.
      float t = static_cast<float>(std::min(phase / 0.66, 1.0));
      // Eases out: halfway through the outward move (t = 0.5) the offset is already 0.75 of the
      // amplitude.
      pose.offset = direction_ * (amplitude_ * (1 - (1 - t) * (1 - t)));
      break;
    }
    default:
      break;
  }
  double since = now - bumpedAt_;
  // Half a sine wave, so the swell peaks at 1.25 times after 0.175 seconds and returns to 1.
  if (since >= 0 && since < kBumpSeconds)
    pose.scale *= 1 + kBumpScale * static_cast<float>(std::sin(kTwoPi * 0.5 * since / kBumpSeconds));
  return pose;
}

void UiMotion::Load(const nlohmann::json& props) {
  std::string kind;
  if (ReadProp(props, "kind", kind, kTypeName)) {
    if (auto k = EnumFromName<UiMotionKind>(kind))
      kind_ = *k;
    else
      Log::Warning(std::string(kTypeName) + ": unknown kind " + kind);
  }
  ReadProp(props, "amplitude", amplitude_, kTypeName);
  ReadProp(props, "period", period_, kTypeName);
  ReadProp(props, "direction", direction_, kTypeName);
}

}  // namespace islet
