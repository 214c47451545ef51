/*
 * Fills and wires the controls that task list items have in common. The constructor looks the
 * controls up once, SetData binds a task and ends in the subclass's Refresh, and a tap between
 * InitMsg and ClearMsg reaches the subclass's OnBuildClick. Clear gives the node back, so it comes
 * last.
 */
#include "game/view/ui/TaskItemView.h"

#include "engine/core/Node.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/refdata/RefTask.h"
#include "game/view/ui/TaskIcons.h"
#include "game/view/ui/Util.h"

namespace islet {

TaskItemView::TaskItemView(Node* node, std::string_view face, std::string_view label) : itemGO(node) {
  auto path = [face](std::string_view rest) { return std::string(face) + std::string(rest); };
  txtName = Util::GetChildControl<UiText>(node, path("title"));
  txtDesc = Util::GetChildControl<UiText>(node, path("Content"));
  imgIcon = Util::GetChildControl<UiImage>(node, path("Icon"));
  // Image, shadow and button are three components of the one "build button" node.
  imgButton = Util::GetChildControl<UiImage>(node, path("build button"));
  buttonShadow = Util::GetChildControl<Shadow>(node, path("build button"));
  txtLevel = Util::GetChildControl<UiText>(node, path("LV"));
  txtBuild = Util::GetChildControl<UiText>(node, path("build button/") + std::string(label));
  btnBuild = Util::GetChildControl<UiButton>(node, path("build button"));
}

void TaskItemView::SetData(TaskInfo* task) {
  taskInfo = task;
  // A null task is kept, but the controls go on showing what they had and Refresh is not called.
  if (!task) return;
  Util::SetSprite(imgIcon, Icon(task->TaskId()), TaskIcons::ATLAS);
  if (txtName) txtName->SetText(TaskIcons::Capitalize(task->Name()));
  if (txtDesc) txtDesc->SetText(task->GetRefTask().Desc);
  // Makes the item's size independent of the scale the pooled node arrives with.
  Util::SetScale(itemGO.Get(), 1);
  Refresh();
}

void TaskItemView::InitMsg() {
  if (btnBuild) btnBuild->OnClick().Add([this] { OnBuildClick(); }, this);
}

// Has to run before the view is destroyed, because the click handler captures `this`.
void TaskItemView::ClearMsg() {
  if (btnBuild) btnBuild->OnClick().RemoveOwner(this);
}

void TaskItemView::Clear() {
  if (Node* node = itemGO.Get()) ObjectPool::Instance().Recycle(node, true);
}

Node* TaskItemView::BuildButtonGO() const { return btnBuild ? btnBuild->GetNode() : nullptr; }

}  // namespace islet
