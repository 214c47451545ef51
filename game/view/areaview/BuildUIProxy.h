#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"

namespace islet {

class ResItemView;
class TaskInfo;
class UiButton;

// The panel over the current construction site while it waits for materials (pooled
// "UI"/"BuildUI", placed by the world view): one row per material still missing and a boost
// button that finishes the task at once after a rewarded ad. It follows every delivery to its
// task and ends when the task starts making or is boosted.
class BuildUIProxy : public ComponentBase<BuildUIProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "BuildUIProxy";
  static constexpr float kPopInScale = 0.1f;
  static constexpr float kPopInTime = 0.25f;
  static constexpr float kTiltX = 42;
  // Vertical distance between rows, in units of the panel (a row's word and its bar).
  static constexpr float kRowStep = 1.6f;

  void Awake() override;
  // Binds the boost button and listens for deliveries; the button shows one frame later.
  void OnEnable() override;
  void OnDisable() override;

  // Keeps the task (not owned), builds the rows and pops the panel in from kPopInScale.
  void SetData(TaskInfo* task);
  // Rows (pooled "UI"/"ResItem") for the kinds whose remaining need is above 0, in map order;
  // rows of an earlier use go back to the pool first.
  void InitMaterial();
  void RefreshMateiral();
  // Tilted toward the camera, at `position`.
  void SetPos(const Vector3& position);
  // Offers the boost ad. On success, and only while this task is still current and being
  // built or made, posts BoostComplete and completes it at once; a late success is ignored.
  void OnBoostClick();
  // Rows and panel back to the pool.
  void Clear();

  TaskInfo* GetTaskInfo() const { return taskInfo; }
  const std::vector<ResItemView*>& ResItemList() const { return resItemList; }

 private:
  static void BoostComplete(int taskId);
  void OnRefreshBuildUI(const Objs& objs);
  void RecycleRows();
  Routine ShowBoostNextFrame();

  TaskInfo* taskInfo = nullptr;
  Weak<Node> root;
  UiButton* btnBoost = nullptr;
  std::vector<ResItemView*> resItemList;
  RoutineHandle showBoost;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<BuildUIProxy> kListeners[];
};

}  // namespace islet
