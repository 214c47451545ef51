#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace islet {

// The looping motions a UiMotion can give its node's picture.
enum class UiMotionKind { None, Bob, Pulse, Spread, Sparkle };
template <>
struct EnumInfo<UiMotionKind> {
  static constexpr std::pair<UiMotionKind, std::string_view> kEntries[] = {{UiMotionKind::None, "None"},
                                                                           {UiMotionKind::Bob, "Bob"},
                                                                           {UiMotionKind::Pulse, "Pulse"},
                                                                           {UiMotionKind::Spread, "Spread"},
                                                                           {UiMotionKind::Sparkle, "Sparkle"}};
};

// A drawing hint: motion of a node's picture (the node and its children) that changes nothing
// else. The node's rectangle, its hit area and everything the game reads stay where they are;
// only a renderer moves what it draws. Kinds:
//   Bob      back and forth along `direction` by `amplitude` canvas units, once per `period`
//            (the guide's finger tapping towards what it points at);
//   Pulse    a swell of the drawn size by `amplitude` (a fraction) once per `period`;
//   Spread   out along `direction` by `amplitude` and back, easing out (a finger of a pinch);
//   Sparkle  a burst of sparkles around the node for `period` seconds after it is shown, and
//            the pictures of its flights sent from the node to their points meanwhile.
// Besides the loop, game code can start a one-off bump (a counter that just received
// material swells for a moment).
//
// Template properties: "kind" (a UiMotionKind name, "None"), "amplitude" (10), "period" (1),
// "direction" ([0, 1]).
class UiMotion : public ComponentBase<UiMotion> {
 public:
  static constexpr const char* kTypeName = "UiMotion";
  // How long a bump lasts and how much it swells at its height.
  static constexpr float kBumpSeconds = 0.35f;
  static constexpr float kBumpScale = 0.25f;

  UiMotionKind Kind() const { return kind_; }
  void SetKind(UiMotionKind k) { kind_ = k; }
  float Amplitude() const { return amplitude_; }
  float Period() const { return period_; }
  Vector2 Direction() const { return direction_; }
  void SetDirection(Vector2 d) { direction_ = d; }

  // A picture (a sprite's full path) that a sparkle burst sends from the node to a point (a
  // world position of the UI, where a counter's icon is).
  struct Flight {
    std::string sprite;
    Vector3 to;
  };
  const std::vector<Flight>& Flights() const { return flights_; }
  void SetFlights(std::vector<Flight> flights) { flights_ = std::move(flights); }

  // Starts a bump at `now` (unscaled seconds since the start, as the engine counts them).
  void Bump(double now) { bumpedAt_ = now; }
  double BumpedAt() const { return bumpedAt_; }

  // Where the picture is at `now` relative to its rest: a move in canvas units and a scale
  // about the rectangle's centre. Sparkle gives the rest pose (its sparkles are extra pictures).
  struct Pose {
    Vector2 offset;
    float scale = 1;
  };
  Pose At(double now) const;

  void Load(const nlohmann::json& props) override;

 private:
  UiMotionKind kind_ = UiMotionKind::None;
  float amplitude_ = 10;
  float period_ = 1;
  Vector2 direction_{0, 1};
  double bumpedAt_ = -1e9;
  std::vector<Flight> flights_;
};

}  // namespace islet
