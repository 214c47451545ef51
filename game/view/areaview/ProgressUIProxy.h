#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/view/areaview/ProgressType.h"

namespace islet {

class DigBrandProxy;
class TaskInfo;
class UiImage;

// The bar over a task being made or a fill being dug (pooled "UI"/"BuildProgressBar", placed
// by the world view). It fills each frame from the making or digging timer and closes on the
// first frame after the work is over. It holds the fill marker weakly: a marker that has
// removed itself counts as complete.
class ProgressUIProxy : public ComponentBase<ProgressUIProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "ProgressUIProxy";
  static constexpr float kPopTime = 0.25f;

  void Awake() override;
  // Follows the task's making (not owned).
  void SetData(TaskInfo* task);
  // Follows the marker's digging.
  void SetFillIslandData(DigBrandProxy* brand);
  void Update() override;
  void TaskUpdate();
  void FillIslandUpdate();
  // Stops following, shrinks over kPopTime, then goes back to the pool.
  void Clear();

  bool IsShow() const { return isShow; }
  ProgressType Type() const { return type; }
  float Fill() const;

 private:
  void Show();

  UiImage* imgProgress = nullptr;
  bool isShow = false;
  TaskInfo* task = nullptr;
  Weak<DigBrandProxy> digBrand;
  ProgressType type = ProgressType::Task;
};

}  // namespace islet
