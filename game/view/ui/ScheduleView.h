#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"

namespace islet {

class Node;
class TaskInfo;
class UiImage;

// One slot of the schedule strip: the background "standby" and the task icon "imgIcon".
class ScheduleItemView {
 public:
  explicit ScheduleItemView(Node* node);
  // Shows the background and the task's icon ("M" + TaskId - 100, two digits).
  void SetData(const TaskInfo& task);
  // Hides both.
  void Clear();

 private:
  Weak<Node> itemGO;
  UiImage* imgIcon = nullptr;
  Weak<Node> bgGO;
};

// The strip of scheduled tasks in the build window ("Root/Schedule"): slot i shows schedule
// entry i, entry 0 being the current task. It follows the schedule while the build window
// is open and refreshes at each opening.
class ScheduleView {
 public:
  // One slot per child of "Layout", in child order.
  explicit ScheduleView(Node* node);

  void OnPreOpen() { RefreshItemView(); }
  void InitMsg();
  void ClearMsg();
  void OnRefreshScheduleView(const Objs&) { RefreshItemView(); }
  // Entries beyond the slots are not shown (warned).
  void RefreshItemView();
  void ClearScheduleList();

 private:
  Weak<Node> itemGO;
  std::vector<ScheduleItemView> scheduleViewList;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<ScheduleView> kListeners[];
};

}  // namespace islet
