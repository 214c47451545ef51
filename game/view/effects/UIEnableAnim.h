#pragma once
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace islet {

class UiRect;

enum class UIAnimType { None = 0, Scale = 1, Position = 2 };

template <>
struct EnumInfo<UIAnimType> {
  static constexpr std::pair<UIAnimType, std::string_view> kEntries[] = {
      {UIAnimType::None, "None"}, {UIAnimType::Scale, "Scale"}, {UIAnimType::Position, "Position"}};
};

// The entry animation of an interface element: each time it is shown it jumps to its start
// (StartPos, or scale zero), waits DelayTime and then slides to EndPos (or grows to scale
// one) in AnimTime seconds of game time. Showing it again restarts the animation; hiding it
// stops the wait and the slide where they are.
//
// Template properties: "UIAnimType" (a UIAnimType name, "None"), "StartPos", "EndPos"
// ([x, y]), "DelayTime" (0.1), "AnimTime" (0.3).
class UIEnableAnim : public ComponentBase<UIEnableAnim, Behaviour> {
 public:
  static constexpr const char* kTypeName = "UIEnableAnim";

  UIEnableAnim() = default;
  // A copy takes the settings; the running animation stays with the original.
  UIEnableAnim(const UIEnableAnim& o);

  void Load(const nlohmann::json& props) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  UIAnimType animType = UIAnimType::None;
  Vector2 StartPos;
  Vector2 EndPos;
  float DelayTime = 0.1f;
  float AnimTime = 0.3f;

 private:
  Routine Play();
  void Stop();

  Weak<UiRect> rt;
  RoutineHandle routine_;
  TweenHandle tween_;
};

}  // namespace islet
