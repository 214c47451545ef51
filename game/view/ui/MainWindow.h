#pragma once
#include <memory>

#include "game/model/bus/Objs.h"
#include "game/view/ui/BaseWindowWrapper.h"
#include "game/view/ui/BottomView.h"
#include "game/model/bus/Send.h"

namespace islet {

class RewardTimePanelProxy;
class UiButton;

// The HUD over the world: the build and upgrade buttons (BottomView), the island-filling
// button and the strip of running ad rewards. Every full-screen window closes it while open and reopens it when it closes; its
// listeners exist only while it is open, and each opening brings it up to date.
class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  static constexpr const char* kTypeName = "MainWindow";

  MainWindow();
  // Copies (instances of the template) start empty; InitCtrl builds their views.
  MainWindow(const MainWindow& o);
  ~MainWindow() override;

  // The next area can be filled now: no fill under way, land left to reach, nobody waiting
  // to be rescued and no current task. The marker's tap asks the same.
  static bool CanStartReclamation();
  // The island-filling button is offered: CanStartReclamation and the "Shovel" level reaches
  // the next area (its index is the number of unlocked areas).
  static bool CanOfferReclamation();

  // True from OnPreOpen to OnClose.
  bool IsOpen() const { return isOpen; }
  BottomView* GetBottomView() const { return bottomView.get(); }

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  // The reward strip's countdowns, while the HUD is shown.
  void Update() override;
  void InitMsg() override;
  void ClearMsg() override;

  void CheckShowReclamation();
  void ShowBtnReclamation(bool show);
  // Opens the fill confirmation for the next area.
  void OnReclamationClick();
  void OnTaskComplete(const Objs&);
  void OnCharacterToActive(const Objs&);
  // Shows the offer's button: posts ADRewardShowBtn with the same type (the flag is unused).
  void OnADRewardShow(const Objs& objs);

 private:
  std::unique_ptr<BottomView> bottomView;
  bool isOpen = false;
  UiButton* btnReclamation = nullptr;
  UiButton* btnSetting = nullptr;  // opens the settings
  std::unique_ptr<RewardTimePanelProxy> rewardTimePanel;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<MainWindow> kListeners[];
};

}  // namespace islet
