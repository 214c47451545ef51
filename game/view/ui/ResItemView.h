#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class TaskInfo;
class UiImage;
class UiText;

// One material row of the panel over a construction site (a pooled "ResItem"): the kind's
// icon, "delivered/needed" and a bar filled to the delivered share.
class ResItemView : public ComponentBase<ResItemView, Behaviour> {
 public:
  static constexpr const char* kTypeName = "ResItemView";
  static constexpr float kFillTime = 0.3f;

  void Awake() override;
  // Keeps the task (not owned) and the kind; shows the kind's icon; refreshes.
  void SetData(TaskInfo* task, MaterialType type);
  // Text and bar from the task's need. A running fill is always stopped first, so a pooled
  // row never shows an old tween's value; an empty share is set at once.
  void Refresh();
  // Local z back to 0 (the panel's pop-in leaves the rows off the panel's plane).
  void ResetZ();

  MaterialType GetMaterialType() const { return materialType; }

 private:
  UiImage* imgIcon = nullptr;
  UiText* txtCount = nullptr;
  UiImage* imgProgress = nullptr;
  TweenHandle fillTW;
  TaskInfo* taskInfo = nullptr;
  MaterialType materialType = MaterialType::None;
};

}  // namespace islet
