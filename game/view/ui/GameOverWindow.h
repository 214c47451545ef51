#pragma once
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class UiButton;
class UiImage;

// The end screen, shown once the boat is finished. Its restart button erases every stored
// value at once (so a quit during the following fade still starts a fresh game) and hands
// over to the switch window, which rebuilds the world behind a fade to black.
class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
 public:
  static constexpr const char* kTypeName = "GameOverWindow";

  GameOverWindow() = default;
  GameOverWindow(const GameOverWindow& o) : BaseWindowWrapper<GameOverWindow>(o) {}

  UiButton* BtnTap() const { return btnTap; }

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;
  // Erases the whole store, then opens the switch window.
  void OnBtnTapClick();

 private:
  UiButton* btnTap = nullptr;
  UiImage* imgSwitch = nullptr;
};

}  // namespace islet
