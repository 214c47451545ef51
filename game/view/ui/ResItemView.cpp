/*
 * Shows how much of one material a task has received. SetData stores the task and kind and then
 * calls Refresh, which reads the task's need again on each call and animates the bar. Awake must
 * have found the controls before they can show anything.
 */
#include "game/view/ui/ResItemView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Node.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/model/production/TaskInfo.h"
#include "game/view/ui/TaskIcons.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(ResItemView);

void ResItemView::Awake() {
  Node* self = GetNode();
  imgIcon = Util::GetChildControl<UiImage>(self, "img");
  txtCount = Util::GetChildControl<UiText>(self, "Text");
  imgProgress = Util::GetChildControl<UiImage>(self, "progress bar");
}

void ResItemView::SetData(TaskInfo* task, MaterialType type) {
  taskInfo = task;
  materialType = type;
  Util::SetSprite(imgIcon, EnumName(type), TaskIcons::ATLAS);
  Refresh();
}

void ResItemView::Refresh() {
  if (!taskInfo) return;
  const int* maxNeed = taskInfo->MaxNeedMaterialDic().Find(materialType);
  const int* left = taskInfo->CurNeedMaterialDic().Find(materialType);
  int need = maxNeed ? *maxNeed : 0;
  // With a need of 10 and 4 left, 6 are delivered: the text is "6/10" and the bar goes to 0.6. A
  // kind absent from the current need counts as fully delivered.
  int delivered = need - (left ? *left : 0);
  if (txtCount) txtCount->SetText(std::to_string(delivered) + "/" + std::to_string(need));
  fillTW.Kill();
  if (!imgProgress) return;
  // A need of 0 gives an empty bar instead of a division by zero.
  float fill = need > 0 ? static_cast<float>(delivered) / static_cast<float>(need) : 0.0f;
  if (fill != 0)
    fillTW = ComponentTweens::Fill(imgProgress, fill, kFillTime);
  else
    imgProgress->SetFillAmount(0);
}

void ResItemView::ResetZ() { Util::SetPosZ(GetNode(), 0); }

}  // namespace islet
