/*
 * Decides whether a button may react and passes its clicks on. Click and Pressed both start from
 * CanClick, and Click then runs the button's own listeners before the shared AnyClick ones.
 * ApplyTint shows the interactable flag on the node's graphic.
 */
#include "engine/ui/UiButton.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/services/AdService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiEventSystem.h"

namespace islet {

ISLET_REGISTER_COMPONENT(UiButton);

void UiButton::SetInteractable(bool on) {
  interactable_ = on;
  ApplyTint();
}

bool UiButton::CanClick() const {
  return interactable_ && IsActiveAndEnabled() && OpacityGroup::AllowsInteraction(GetNode());
}

// CanClick goes first, so a refusing button costs no hit test.
bool UiButton::Pressed() const { return CanClick() && UiEventSystem::Instance().HeldOver(this); }

bool UiButton::Click() {
  // A rewarded advertisement covers the screen until its reward has been handed out.
  if (!CanClick() || AdService::IsModal()) return false;
  onClick_.Invoke();
  AnyClick().Invoke();
  return true;
}

Listeners<>& UiButton::AnyClick() {
  static Listeners<> any;
  return any;
}

void UiButton::ApplyTint() {
  if (!GetNode()) return;
  if (auto* g = GetNode()->GetComponent<Graphic>()) g->SetTint(interactable_ ? Color::White() : disabledTint_);
}

// Only stores the values; the tint follows when OnEnable or SetInteractable next calls ApplyTint.
void UiButton::Load(const nlohmann::json& props) {
  ReadProp(props, "interactable", interactable_, kTypeName);
  ReadProp(props, "disabledTint", disabledTint_, kTypeName);
}

}  // namespace islet
