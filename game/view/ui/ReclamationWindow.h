#pragma once
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class Shadow;
class UiButton;
class UiImage;
class UiText;

// The confirmation before an island fill: which shovel level the next area needs, and the
// unlock button that starts the fill (disabled and grey while the shovel is too weak). It
// replaces the HUD while open.
class ReclamationWindow : public BaseWindowWrapper<ReclamationWindow> {
 public:
  static constexpr const char* kTypeName = "ReclamationWindow";
  static constexpr const char* LOCK_COLOR = "#A8A8A8";
  static constexpr const char* LOCK_SHADOW_COLOR = "#6C6C6C";
  static constexpr const char* UNLOCK_COLOR = "#FFCC00";
  static constexpr const char* UNLOCK_SHADOW_COLOR = "#E97D0E";
  static constexpr const char* CONDITION_FORMAT = "ShovelLV:{0}";

  // Sets the window up for the area `index` (locked while the "Shovel" level is below it),
  // ends the guide step that points at the marker, and opens it.
  void OpenReclamationWindow(int index);

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnPreClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnCloseClick();
  // Starts the fill (ToIslandFilling) and closes.
  void OnUnlockClick();

 private:
  UiButton* btnClose = nullptr;
  UiButton* btnUnlock = nullptr;
  UiText* txtCondition = nullptr;
  UiImage* imgUnlock = nullptr;
  Shadow* shadowUnlock = nullptr;
};

}  // namespace islet
