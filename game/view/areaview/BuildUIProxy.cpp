/*
 * Fills a panel with one pooled row for each material kind a task still lacks and lets an ad
 * finish that task. SetData stores the task before the rows are built from it; later a
 * RefreshBuildUI message carrying the same task updates those rows in place. The boost keeps only
 * the task's id, so Clear can hand rows and panel back to the pool while the offer is still open.
 */
#include "game/view/areaview/BuildUIProxy.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/UiButton.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/bus/Send.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/ResItemView.h"
#include "game/view/ui/RewardOffer.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(BuildUIProxy);

void BuildUIProxy::Awake() { btnBoost = Util::GetChildControl<UiButton>(GetNode(), "content/Button"); }

const Send::Listener<BuildUIProxy> BuildUIProxy::kListeners[] = {
    {SendType::RefreshBuildUI, &BuildUIProxy::OnRefreshBuildUI},
};

void BuildUIProxy::OnEnable() {
  Send::RegisterAll(this, kListeners);
  if (!btnBoost) return;
  btnBoost->OnClick().Add([this] { OnBoostClick(); }, this);
  btnBoost->GetNode()->SetActive(false);
  showBoost = StartRoutine(this, ShowBoostNextFrame());
}

void BuildUIProxy::OnDisable() {
  Send::UnregisterAll(this, kListeners);
  // Stopped here so that a wait begun in OnEnable cannot show the button after the panel is
  // disabled.
  StopRoutine(showBoost);
  // OnEnable adds a handler on each use; without this removal a reused panel would open one offer
  // per earlier use.
  if (btnBoost) btnBoost->OnClick().RemoveOwner(this);
}

Routine BuildUIProxy::ShowBoostNextFrame() {
  co_await NextFrame{};
  if (btnBoost) btnBoost->GetNode()->SetActive(true);
}

void BuildUIProxy::SetData(TaskInfo* task) {
  if (!root.Get()) root.Reset(GetNode()->Find("content/layout"));
  taskInfo = task;
  InitMaterial();
  Node* self = GetNode();
  Util::SetScale(self, kPopInScale);
  // The callback holds the panel weakly because it may be destroyed before the pop-in ends, and it
  // resets the rows present at that moment.
  NodeTweens::Scale(self, 1.0f, kPopInTime).OnComplete([proxy = Weak<BuildUIProxy>(this)] {
    if (BuildUIProxy* p = proxy.Get())
      for (ResItemView* row : p->resItemList) row->ResetZ();
  });
}

void BuildUIProxy::InitMaterial() {
  RecycleRows();
  Node* layout = root.Get();
  if (!taskInfo || !layout) return;
  for (const auto& [kind, left] : taskInfo->CurNeedMaterialDic()) {
    if (left <= 0) continue;
    Node* node = ObjectPool::Instance().Get("UI", "ResItem", layout, true);
    auto* row = node ? node->GetComponent<ResItemView>() : nullptr;
    if (!row) {
      Log::Error("BuildUIProxy: no ResItemView on the pooled ResItem");
      if (node) ObjectPool::Instance().Recycle(node, true);
      return;
    }
    // The offset counts rows already built, not kinds visited, so a satisfied kind leaves no gap:
    // needs of 3, 0 and 2 give two rows, at y 0 and -1.6.
    node->SetLocalPosition({0, -kRowStep * static_cast<float>(resItemList.size()), 0});
    row->SetData(taskInfo, kind);
    resItemList.push_back(row);
  }
}

void BuildUIProxy::RefreshMateiral() {
  for (ResItemView* row : resItemList) row->Refresh();
}

void BuildUIProxy::OnRefreshBuildUI(const Objs& objs) {
  auto* task = ReadObj<TaskInfo*>(objs, 0);
  // The message reaches every listening panel, so a delivery to another task is dropped here.
  if (task && *task == taskInfo) RefreshMateiral();
}

void BuildUIProxy::SetPos(const Vector3& position) {
  Node* self = GetNode();
  self->SetEulerAngles({kTiltX, 0, 0});
  self->SetPosition(position);
}

void BuildUIProxy::OnBoostClick() {
  if (!taskInfo) return;
  // By id: the ad plays over several frames, and by its end this panel may be pooled and the
  // task finished or replaced.
  RewardOffer::Open("Boost", [id = taskInfo->TaskId()] { BoostComplete(id); });
}

void BuildUIProxy::BoostComplete(int taskId) {
  TaskMgr* tasks = CurWorld::Tasks();
  TaskInfo* task = tasks ? tasks->CurTask() : nullptr;
  // Comparing ids covers a task that was replaced during the ad; the state test covers one that is
  // still current but no longer in Doing or Making.
  if (!task || task->TaskId() != taskId ||
      (task->State() != TaskState::Doing && task->State() != TaskState::Making)) {
    Log::Warning(fmt::format("boost of task {0} ignored: it is no longer being built", taskId));
    return;
  }
  // Posted before the task is completed, so listeners are told ahead of AD_BoostComplete.
  Send::SendMsg(SendType::BoostComplete, MakeObjs(task));
  task->AD_BoostComplete();
}

void BuildUIProxy::RecycleRows() {
  for (ResItemView* row : resItemList) ObjectPool::Instance().Recycle(row->GetNode(), true);
  resItemList.clear();
}

void BuildUIProxy::Clear() {
  RecycleRows();
  taskInfo = nullptr;
  ObjectPool::Instance().Recycle(GetNode(), true);
}

}  // namespace islet
