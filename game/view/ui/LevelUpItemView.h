#pragma once
#include <string>

#include "game/view/ui/TaskItemView.h"

namespace islet {

// One improvement in the upgrade list (a pooled "LevelUpUI"): icon, name, description, level,
// its Food price and the button that buys the next level at once.
class LevelUpItemView : public TaskItemView {
 public:
  static constexpr const char* CANT_UPGRADE_COLOR = "#A8A8A8";
  static constexpr const char* CANT_UPGRADE_SHADOW_COLOR = "#6C6C6C";

  explicit LevelUpItemView(Node* node);

  // Level ("Lv:03" / "Lv:Max"), price ("{0}" / "Max"), button.
  void Refresh() override;
  // Enabled and blue iff not at the maximum and the stored Food covers the price.
  bool CheckButton();
  // Buys the next level with Food. The price is checked again first: workers draw Food while
  // the list is open, and a short purchase would be partly free.
  void OnBuildClick() override;

 private:
  std::string Icon(int taskId) const override;
  int Price() const;
};

}  // namespace islet
