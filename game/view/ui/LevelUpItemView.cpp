/*
 * Shows one improvement and sells its next level for Food. Refresh writes the texts and leaves the
 * button to CheckButton, which compares stock with price. A click runs CheckButton again before
 * paying, then announces the purchase so that the whole list is refreshed.
 */
#include "game/view/ui/LevelUpItemView.h"

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/model/production/TaskInfo.h"
#include "game/view/ui/ButtonColors.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/TaskIcons.h"
#include "game/view/ui/Util.h"

namespace islet {

LevelUpItemView::LevelUpItemView(Node* node) : TaskItemView(node, "", "Count") {}

std::string LevelUpItemView::Icon(int taskId) const { return TaskIcons::LevelUpIcon(taskId); }

// Needs a non-null taskInfo; the callers test it first. A cost without a Food entry gives price 0.
int LevelUpItemView::Price() const {
  const int* food = taskInfo->MaxNeedMaterialDic().Find(MaterialType::Food);
  return food ? *food : 0;
}

void LevelUpItemView::Refresh() {
  if (!taskInfo) return;
  bool isMax = taskInfo->IsMax();
  if (txtLevel) txtLevel->SetText(isMax ? std::string("Lv:Max") : fmt::format("Lv:{:02d}", taskInfo->Level()));
  if (txtBuild) txtBuild->SetText(isMax ? std::string("Max") : std::to_string(Price()));
  // At the last level the button reads "Max" alone: nothing is left to pay for.
  if (Node* cost = btnBuild ? btnBuild->GetNode()->Find("Food") : nullptr) cost->SetActive(!isMax);
  CheckButton();
}

bool LevelUpItemView::CheckButton() {
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  // The order matters: taskInfo is tested before Price() reads it. A stock equal to the price is
  // enough, so 50 Food buys a level costing 50.
  bool affordable = taskInfo && !taskInfo->IsMax() && warehouses &&
                    warehouses->GetMaterialCount(MaterialType::Food) >= Price();
  if (btnBuild) btnBuild->SetInteractable(affordable);
  if (affordable)
    ButtonColors::Paint(imgButton, buttonShadow, UPGRADE_COLOR, UPGRADE_SHADOW_COLOR);
  else
    ButtonColors::Paint(imgButton, buttonShadow, CANT_UPGRADE_COLOR, CANT_UPGRADE_SHADOW_COLOR);
  return affordable;
}

void LevelUpItemView::OnBuildClick() {
  if (!CheckButton()) {
    Refresh();
    return;
  }
  if (GuideMgr::Instance().IsCurGuide(GuideType::ClickLevelUp)) {
    Send::SendMsg(SendType::CurGuideOver);
    Send::SendMsg(SendType::SetLevelUpWindowScroll);
  }
  // CheckButton returned true, so neither pointer is null here. Payment comes before Upgrade,
  // because afterwards Price() would refer to the following level.
  CurWorld::Warehouses()->MaterialChange(MaterialType::Food, -Price(), true);
  taskInfo->Upgrade();
  Send::SendMsg(SendType::RefreshLevelUpView);
}

}  // namespace islet
