#pragma once
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class UiImage;

// The fade to black that covers a world restart: once open it fades out (1.5 s), clears the
// windows' item lists and the world, marks the guide as done, resets the ad offers, asks the
// boot to load the world again (Replay) and refreshes the camera range; after 1.5 s more it
// fades in (1.5 s) and brings back the HUD and the counters.
class SwitchWindow : public BaseWindowWrapper<SwitchWindow> {
 public:
  static constexpr const char* kTypeName = "SwitchWindow";
  static constexpr float FADE_TIME = 1.5f;
  static constexpr float BLACK_TIME = 1.5f;

  SwitchWindow() = default;
  SwitchWindow(const SwitchWindow& o) : BaseWindowWrapper<SwitchWindow>(o) {}

  UiImage* ImgSwitch() const { return imgSwitch; }

  void InitCtrl() override;
  // Starts the switch.
  void OnOpen() override;
  // The switch sequence; without the fade image it runs with no fades.
  void Switch();

 private:
  // Everything done while the screen is black.
  void Rebuild();
  void FadeIn();
  void Finish();

  UiImage* imgSwitch = nullptr;
};

}  // namespace islet
