#pragma once
#include "game/model/bus/Objs.h"
#include "game/model/framework/Singleton.h"
#include "game/model/bus/Send.h"

namespace islet {

// What the player sees when a task completes: the tip "任务完成!", followed by an interstitial
// request when the tip closes, and, for the fifth and last stage of the boat, the end screen
// one second later in place of the HUD. Listens to TaskComplete from Init to Clear.
class TaskCompleteFeedback : public Singleton<TaskCompleteFeedback> {
 public:
  static constexpr const char* BOAT = "Boat";
  // The boat's level once its fifth stage is finished.
  static constexpr int BOAT_LAST_LEVEL = 5;
  static constexpr float GAME_OVER_DELAY = 1.0f;

  // Starts listening (a second call changes nothing).
  void Init();
  void Clear();

  // (TaskInfo*): the completed task, its level already raised.
  void OnTaskComplete(const Objs& objs);

 private:
  bool hasMsg = false;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<TaskCompleteFeedback> kListeners[];
};

}  // namespace islet
