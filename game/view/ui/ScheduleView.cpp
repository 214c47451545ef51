/*
 * Mirrors the task manager's schedule into a fixed row of slots. The constructor makes one slot
 * per child of "Layout", and RefreshItemView clears them all before filling them from the front in
 * schedule order. No task is kept in a slot, so a change shows only after another refresh.
 */
#include "game/view/ui/ScheduleView.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/UiImage.h"
#include "game/model/bus/Send.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/TaskIcons.h"
#include "game/view/ui/Util.h"

namespace islet {

ScheduleItemView::ScheduleItemView(Node* node) : itemGO(node) {
  imgIcon = Util::GetChildControl<UiImage>(node, "imgIcon");
  bgGO.Reset(node ? node->Find("standby") : nullptr);
}

void ScheduleItemView::SetData(const TaskInfo& task) {
  if (Node* bg = bgGO.Get()) bg->SetActive(true);
  if (!imgIcon) return;
  Util::SetSprite(imgIcon, TaskIcons::CreateIcon(task.TaskId()), TaskIcons::ATLAS);
  imgIcon->GetNode()->SetActive(true);
}

void ScheduleItemView::Clear() {
  if (Node* bg = bgGO.Get()) bg->SetActive(false);
  if (imgIcon) imgIcon->GetNode()->SetActive(false);
}

// The number of "Layout" children sets how many tasks can be shown; without that node there are no
// slots.
ScheduleView::ScheduleView(Node* node) : itemGO(node) {
  if (Node* layout = node ? node->Find("Layout") : nullptr)
    for (const auto& child : layout->Children()) scheduleViewList.emplace_back(child.get());
}

const Send::Listener<ScheduleView> ScheduleView::kListeners[] = {
    {SendType::RefreshScheduleView, &ScheduleView::OnRefreshScheduleView},
};

void ScheduleView::InitMsg() { Send::RegisterAll(this, kListeners); }

void ScheduleView::ClearMsg() {
  Send::UnregisterAll(this, kListeners);
}

void ScheduleView::RefreshItemView() {
  // Clearing comes before the world check, so the slots end up empty when no task manager exists.
  ClearScheduleList();
  TaskMgr* tasks = CurWorld::Tasks();
  if (!tasks) return;
  const auto& schedule = tasks->ScheduleList();
  if (schedule.size() > scheduleViewList.size())
    Log::Warning("ScheduleView: " + std::to_string(schedule.size()) + " tasks scheduled for " +
                 std::to_string(scheduleViewList.size()) + " slots; the rest are not shown");
  // Two tasks in three slots fill slots 0 and 1 and leave slot 2 cleared.
  for (size_t i = 0; i < schedule.size() && i < scheduleViewList.size(); ++i) scheduleViewList[i].SetData(*schedule[i]);
}

void ScheduleView::ClearScheduleList() {
  for (ScheduleItemView& slot : scheduleViewList) slot.Clear();
}

}  // namespace islet
