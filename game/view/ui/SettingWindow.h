#pragma once
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class UiButton;
class UiImage;
class UiText;

// The settings window, opened by the HUD's settings button: music and sound effects each
// switched on or off and turned up or down in steps of ten percent. Every change is stored
// (SoundSettings) and applied by the sound manager at once; the window only shows and edits.
class SettingWindow : public BaseWindowWrapper<SettingWindow> {
 public:
  static constexpr const char* kTypeName = "SettingWindow";
  static constexpr const char* ON_TEXT = "On";
  static constexpr const char* OFF_TEXT = "Off";
  static constexpr const char* ON_COLOR = "#3FA34D";
  static constexpr const char* OFF_COLOR = "#6E6E6E";

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

 private:
  // One row of the window: a switch and a volume with its two buttons.
  struct Row {
    UiButton* toggle = nullptr;
    UiImage* toggleImage = nullptr;
    UiText* state = nullptr;
    UiButton* down = nullptr;
    UiButton* up = nullptr;
    UiText* volume = nullptr;
  };
  static Row FindRow(Node* self, const char* name);
  void Refresh();
  void Changed();

  Row music_, sound_;
  UiButton* btnClose = nullptr;
};

}  // namespace islet
