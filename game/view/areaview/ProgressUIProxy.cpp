/*
 * Drives a fill bar from one of two sources, a task or a fill marker, chosen by the type set
 * together with the source. Update polls that source until it is finished or gone, then Clear
 * shrinks the bar and recycles its node.
 */
#include "game/view/areaview/ProgressUIProxy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiImage.h"
#include "game/view/areaview/DigBrandProxy.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/production/TaskInfo.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(ProgressUIProxy);

void ProgressUIProxy::Awake() { imgProgress = Util::GetChildControl<UiImage>(GetNode(), "Progress bar"); }

void ProgressUIProxy::Show() {
  isShow = true;
  Node* self = GetNode();
  // A scale tween left from an earlier use would compete with the pop-in for the same scale.
  TweenRunner::Kill(self, TweenChannel::Scale);
  Util::SetScale(self, 0);
  NodeTweens::Scale(self, 1.0f, kPopTime);
  // A pooled bar would otherwise open with the fill of its last use.
  if (imgProgress) imgProgress->SetFillAmount(0);
}

void ProgressUIProxy::SetData(TaskInfo* t) {
  task = t;
  // Each setter drops the other source, so the bar holds at most one.
  digBrand.Reset();
  type = ProgressType::Task;
  Show();
}

void ProgressUIProxy::SetFillIslandData(DigBrandProxy* brand) {
  task = nullptr;
  digBrand.Reset(brand);
  type = ProgressType::FillIsland;
  Show();
}

void ProgressUIProxy::Update() {
  if (!isShow) return;
  if (type == ProgressType::FillIsland)
    FillIslandUpdate();
  else
    TaskUpdate();
}

void ProgressUIProxy::TaskUpdate() {
  if (!task || task->State() == TaskState::Complete) {
    Clear();
    return;
  }
  if (imgProgress) imgProgress->SetFillAmount(task->GetMakingProgress());
}

void ProgressUIProxy::FillIslandUpdate() {
  DigBrandProxy* brand = digBrand.Get();
  if (!brand || brand->IsComplete()) {
    Clear();
    return;
  }
  if (imgProgress) imgProgress->SetFillAmount(brand->GetFillProgress());
}

float ProgressUIProxy::Fill() const { return imgProgress ? imgProgress->FillAmount() : 0; }

void ProgressUIProxy::Clear() {
  // Turned off first so that Update stops polling; otherwise every frame of the shrink would call
  // Clear again and restart it.
  isShow = false;
  task = nullptr;
  digBrand.Reset();
  Node* self = GetNode();
  TweenRunner::Kill(self, TweenChannel::Scale);
  // Recycling waits for the end of the shrink, and the weak node covers a bar destroyed before
  // then.
  NodeTweens::Scale(self, 0.0f, kPopTime).OnComplete([node = Weak<Node>(self)] {
    if (Node* n = node.Get()) ObjectPool::Instance().Recycle(n, true);
  });
}

}  // namespace islet
