#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvent.h"

namespace islet {

// A pressable UI element: a click (a pointer released over it without a drag, or a scripted
// Click) runs its listeners. A button ignores clicks while it is not interactable, disabled,
// on a node inactive in the hierarchy, or under a group that is not interactable, and every
// button refuses clicks while a rewarded advertisement covers the screen. A button that
// is not interactable tints the graphic of its node grey (the graphic's own colour is kept and
// shows again when it becomes interactable).
//
// Template properties: "interactable" (true), "disabledTint" ("#C8C8C880").
class UiButton : public ComponentBase<UiButton, Behaviour>, public PointerListener {
 public:
  static constexpr const char* kTypeName = "UiButton";

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Whether a click now would run the listeners (all the rules above).
  bool CanClick() const;
  // Whether a finger holds the button down (released now, it would click it). Only drawing
  // reads it: a held button looks pressed.
  bool Pressed() const;

  // Click listeners: add (token, optional owner), remove by token or owner, clear.
  Listeners<>& OnClick() { return onClick_; }

  // Runs the listeners when CanClick and no advertisement covers the screen; returns whether
  // it did.
  bool Click();
  // Listeners of every button's click, run after the button's own (the interface's click
  // sound); whoever adds one removes it.
  static Listeners<>& AnyClick();

  bool HandlesClick() const override { return true; }
  void OnPointerClick(const PointerEventData&) override { Click(); }

  void OnEnable() override { ApplyTint(); }
  void Load(const nlohmann::json& props) override;

 private:
  void ApplyTint();

  bool interactable_ = true;
  Color disabledTint_{0.784f, 0.784f, 0.784f, 0.5f};
  Listeners<> onClick_;
};

}  // namespace islet
