/*
 * Runs an element's entry animation as a routine that sets the start state, waits, and then hands
 * the motion to a tween. OnEnable and OnDisable both go through Stop, which ends whichever of the
 * two stages is running, so one run at most drives the element.
 */
#include "game/view/effects/UIEnableAnim.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/UiRect.h"
#include "game/model/framework/CoDelegator.h"

namespace islet {

ISLET_REGISTER_COMPONENT(UIEnableAnim);

// The rect, routine and tween handles stay empty in the copy; its own Awake finds its own rect.
UIEnableAnim::UIEnableAnim(const UIEnableAnim& o)
    : ComponentBase(o), animType(o.animType), StartPos(o.StartPos), EndPos(o.EndPos), DelayTime(o.DelayTime),
      AnimTime(o.AnimTime) {}

void UIEnableAnim::Load(const nlohmann::json& props) {
  std::string type;
  if (ReadProp(props, "UIAnimType", type, kTypeName)) {
    if (auto t = EnumFromName<UIAnimType>(type))
      animType = *t;
    else
      Log::Warning(std::string(kTypeName) + ": unknown UIAnimType " + type + "; None is used");
  }
  ReadProp(props, "StartPos", StartPos, kTypeName);
  ReadProp(props, "EndPos", EndPos, kTypeName);
  ReadProp(props, "DelayTime", DelayTime, kTypeName);
  ReadProp(props, "AnimTime", AnimTime, kTypeName);
}

void UIEnableAnim::Awake() { rt.Reset(GetNode()->GetComponent<UiRect>()); }

// A show during the wait or the slide starts over; the earlier run must not finish on top.
void UIEnableAnim::OnEnable() {
  Stop();
  routine_ = CoDelegator::Coroutine(Play());
}

void UIEnableAnim::OnDisable() { Stop(); }

void UIEnableAnim::Stop() {
  CoDelegator::Stop(routine_);
  routine_ = RoutineHandle();
  tween_.Kill();
}

Routine UIEnableAnim::Play() {
  Weak<UIEnableAnim> self(this);
  if (animType == UIAnimType::Position) {
    // The start state is set before the wait, so the element spends DelayTime there and not at its
    // end state.
    if (UiRect* r = rt.Get()) r->SetAnchoredPosition(StartPos);
  } else if (animType == UIAnimType::Scale) {
    GetNode()->SetLocalScale(Vector3::Zero());
  }
  co_await WaitSeconds{DelayTime};
  // The component may be destroyed during the wait, so the weak handle is tested before any member
  // is read.
  if (!self) co_return;
  if (animType == UIAnimType::Position)
    tween_ = ComponentTweens::Anchored(rt.Get(), EndPos, AnimTime);
  else if (animType == UIAnimType::Scale)
    tween_ = NodeTweens::Scale(GetNode(), 1.0f, AnimTime);
}

}  // namespace islet
