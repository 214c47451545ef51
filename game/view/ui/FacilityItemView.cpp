/*
 * Shows one create task and claims it on a click. Refresh derives label, colours and enabled state
 * from the task, then fills the cost slots and the lock panel. CheckShow works apart from that and
 * only hides content that has scrolled out of the band. A click goes through OnBuildClick, which
 * looks at the schedule length, to GetNewTask, which claims by id and closes the window.
 */
#include "game/view/ui/FacilityItemView.h"

#include <fmt/format.h>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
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
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/RewardOffer.h"
#include "game/view/ui/TaskIcons.h"
#include "game/view/ui/Util.h"
#include "game/view/ui/VeskMsgTipWindow.h"

namespace islet {

FacilityItemView::FacilityItemView(Node* node) : TaskItemView(node, "Root/", "Build") {
  root.Reset(node ? node->Find("Root") : nullptr);
  imgLock = Util::GetChildControl<UiImage>(node, "Root/Lock");
  imgCondition = Util::GetChildControl<UiImage>(node, "Root/Lock/Image");
  lockShadow = Util::GetChildControl<Shadow>(node, "Root/Lock");
  txtCondition = Util::GetChildControl<UiText>(node, "Root/Lock/Unlock first");
  newGO.Reset(node ? node->Find("Root/NEW") : nullptr);
  lockGO.Reset(node ? node->Find("Root/Lock") : nullptr);
  materialRoot.Reset(node ? node->Find("Root/build button/MaterialRoot") : nullptr);
}

std::string FacilityItemView::Icon(int taskId) const { return TaskIcons::CreateIcon(taskId); }

namespace {
void SetShown(const Weak<Node>& node, bool shown) {
  if (Node* n = node.Get()) n->SetActive(shown);
}
void SetShown(Component* c, bool shown) {
  if (c) c->GetNode()->SetActive(shown);
}
}  // namespace

void FacilityItemView::Refresh() {
  if (!taskInfo) return;
  // A task being made is still in progress for the list: claiming it again would schedule it
  // twice.
  TaskState s = taskInfo->State() == TaskState::Making ? TaskState::Doing : taskInfo->State();
  // From here c separates a first build from an upgrade, and u tells whether the upgrade is open;
  // s wins over both while the task is in progress.
  bool c = taskInfo->IsComplete();
  bool u = taskInfo->CanUpgrade();

  // Padded to two digits: level 3 reads "Lv:03".
  if (txtLevel) txtLevel->SetText(fmt::format("Lv:{:02d}", taskInfo->Level()));
  SetShown(txtLevel, c && s != TaskState::None);
  // The new mark is for a task never built that is neither in state None nor in progress.
  SetShown(newGO, !c && s != TaskState::None && s != TaskState::Doing);
  // At the last level the "Max" box stands in for the button: nothing is left to buy.
  if (btnBuild) btnBuild->GetNode()->SetActive(s != TaskState::None && !taskInfo->IsMax());
  // In progress is tested first, so a built task being upgraded reads "Doing" and not "Upgrade".
  if (txtBuild) txtBuild->SetText(s == TaskState::Doing ? "Doing" : c ? "Upgrade" : "Build");
  if (s == TaskState::Doing)
    ButtonColors::Paint(imgButton, buttonShadow, DOING_COLOR, DOING_SHADOW_COLOR);
  else if (!c)
    ButtonColors::Paint(imgButton, buttonShadow, BUILD_COLOR, BUILD_SHADOW_COLOR);
  else if (u)
    ButtonColors::Paint(imgButton, buttonShadow, UPGRADE_COLOR, UPGRADE_SHADOW_COLOR);
  else
    ButtonColors::Paint(imgButton, buttonShadow, CANT_UPGRADE_COLOR, CANT_UPGRADE_SHADOW_COLOR);
  // A first build depends on the state alone, an upgrade on u as well. A built task in state
  // Making has s as Doing, so its button is disabled even if u is true.
  bool enabled = !c ? (s != TaskState::None && s != TaskState::Doing) : (u && s != TaskState::Doing);
  if (btnBuild) btnBuild->SetInteractable(enabled);
  RefreshMateiral();
  RefreshCanUpgrade();
  // Three kinds of material leave the label visible, four hide it. The count comes from the cost,
  // not from the slots that were filled.
  SetShown(txtBuild, GetNeedMaterialCount() < kSlotsHidingLabel);
}

void FacilityItemView::RefreshMateiral() {
  Node* slots = materialRoot.Get();
  if (!slots || !taskInfo) return;
  int next = 0;
  // The index next moves only for kinds with an amount, so zero kinds leave no gap: amounts 5, 0,
  // 2 fill slots 0 and 1, and the loop at the end hides slots from 2 on.
  for (const auto& [kind, amount] : taskInfo->MaxNeedMaterialDic()) {
    if (amount == 0) continue;
    // Kinds beyond the last slot are not drawn; the warning is their only trace.
    if (next >= slots->ChildCount()) {
      Log::Warning(fmt::format("FacilityItemView: task {0} needs more kinds than {1} slots", taskInfo->TaskId(),
                               slots->ChildCount()));
      break;
    }
    Node* slot = slots->GetChild(next++);
    Util::SetSprite(Util::GetChildControl<UiImage>(slot, "Image"), EnumName(kind), TaskIcons::ATLAS);
    if (auto* text = Util::GetChildControl<UiText>(slot, "Text")) text->SetText(std::to_string(amount));
    slot->SetActive(true);
  }
  // The rest hidden; a slot is only switched when its state changes (showing one lays it out).
  for (int i = next; i < slots->ChildCount(); ++i) slots->GetChild(i)->SetActive(false);
}

void FacilityItemView::RefreshCanUpgrade() {
  if (!taskInfo) return;
  bool u = taskInfo->CanUpgrade();
  // The panel is visible exactly while the task cannot be upgraded. When it is hidden its icon and
  // text are left stale, as the next showing sets them again.
  SetShown(lockGO, !u);
  if (u) return;
  int conditionId = taskInfo->ConditionTaskID();
  std::string icon;
  std::string name = "Land";
  // The last level is tested first, so the condition id does not matter there and the task shows
  // its own icon.
  if (taskInfo->IsMax()) {
    icon = TaskIcons::CreateIcon(taskInfo->TaskId());
  } else if (conditionId == 0) {
    icon = TaskIcons::LAND_ICON;
  } else {
    icon = TaskIcons::CreateIcon(conditionId);
    TaskMgr* tasks = CurWorld::Tasks();
    const TaskInfo* condition = tasks ? tasks->GetTaskInfo(conditionId) : nullptr;
    if (condition) {
      name = condition->Name();
    } else {
      Log::Error(fmt::format("FacilityItemView: task {0} waits for task {1}, which does not exist", taskInfo->TaskId(),
                             conditionId));
      // The bare id stands in for the name, so the panel still shows which task is awaited.
      name = std::to_string(conditionId);
    }
  }
  Util::SetSprite(imgCondition, icon, TaskIcons::ATLAS);
  // A land condition with target level 2 ends in "Land Lv2".
  if (txtCondition)
    txtCondition->SetText(taskInfo->IsMax()
                              ? std::string("Max")
                              : Util::Format(CONDITION_FORMAT, MakeObjs(TaskIcons::Capitalize(name),
                                                                        taskInfo->ConditionTargetLevel())));
  // In state None the panel keeps the colours it already has.
  if (taskInfo->State() != TaskState::None)
    ButtonColors::Paint(imgLock, lockShadow, CANT_UPGRADE_COLOR, CANT_UPGRADE_SHADOW_COLOR);
}

int FacilityItemView::GetNeedMaterialCount() const {
  int n = 0;
  // Adds 1 per kind with a non-zero amount, not the amount itself: 5, 0, 2 gives 2, matching the
  // slots RefreshMateiral wants.
  if (taskInfo)
    for (const auto& [kind, amount] : taskInfo->MaxNeedMaterialDic()) n += amount != 0;
  return n;
}

void FacilityItemView::CheckShow() {
  Node* node = itemGO.Get();
  Node* content = root.Get();
  if (!node || !content) return;
  float y = node->Position().y;
  // Both bounds are exclusive: at y = 4.4 the content shows, at exactly 4.5 it is hidden. Only
  // "Root" is switched; the item node just supplies the height.
  bool show = SHOW_MIN_Y < y && y < SHOW_MAX_Y;
  if (content->ActiveSelf() != show) content->SetActive(show);
}

void FacilityItemView::OnBuildClick() {
  if (GuideMgr::Instance().IsCurGuide(GuideType::ClickBuild)) Send::SendMsg(SendType::CurGuideOver);
  TaskMgr* tasks = CurWorld::Tasks();
  if (!tasks || !taskInfo) return;
  // Length 0 falls through to a direct claim, 1 leads to the reward offer, and SCHEDULE_MAX or
  // more gives only the tip.
  size_t n = tasks->ScheduleList().size();
  if (n >= static_cast<size_t>(TaskMgr::SCHEDULE_MAX)) {
    VeskMsgTipWindow::ShowTip(TaskMgr::SCHEDULE_FULL_TIP, nullptr, EmptyObjs());
    return;
  }
  if (n == 1) {
    // By id, not by this view or the task: the ad plays over several frames, during which a
    // world switch may remove both.
    RewardOffer::Open("Schedule", [id = taskInfo->TaskId()] { GetNewTask(id, true); });
    return;
  }
  GetNewTask(taskInfo->TaskId(), false);
}

void FacilityItemView::GetNewTask(int taskId, bool scheduleSlotGranted) {
  // World and task are looked up anew because the call may come long after the click; if either is
  // gone, nothing happens.
  TaskMgr* tasks = CurWorld::Tasks();
  TaskInfo* task = tasks ? tasks->GetTaskInfo(taskId) : nullptr;
  if (!task) return;
  // ClaimTask has the final say, since the task's state may have changed since the click. On
  // refusal the window stays open.
  if (tasks->ClaimTask(task, scheduleSlotGranted) != ClaimResult::Claimed) {
    Log::Warning(fmt::format("FacilityItemView: task {0} could not be claimed", taskId));
    return;
  }
  WindowMgr::Instance().CloseWindow<FacilityWindow>();
}

}  // namespace islet
