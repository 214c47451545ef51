#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/model/bus/Objs.h"
#include "game/model/guide/GuideType.h"
#include "game/model/production/TaskEnums.h"
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class ScrollView;
class UiButton;

// What sets one task list apart from the other.
struct TaskListShape {
  TaskType taskType;         // the tasks listed, in table order
  const char* itemTemplate;  // the pooled item (path "UI"), one per task
  int columns;               // layout under the scroll content, from the top
  Vector2 itemSize;
  Vector2 itemGap;
  GuideType guide;           // the guide step taken inside the list
  size_t guideItem;          // the index of the item the guide points at
  const char* builtKey;      // stored as 1 once the items were built
};

// The base of the full-screen task lists (class FacilityWindow : public
// TaskListWindow<FacilityWindow, FacilityItemView>): one Item (a TaskItemView) per task of the
// current world of T::kShape's type, under "Root/Scroll View/Viewport/Content". The list
// replaces the HUD while open and takes part in the guide through its step; its items are
// refreshed at each opening and built once per world: again when the stored flag is missing
// or the list is empty (a world switch clears it after the store's erase, and the window
// made just then stored the flag for a list that was thrown away).
template <class T, class Item>
class TaskListWindow : public BaseWindowWrapper<T> {
 public:
  TaskListWindow() = default;
  // Copies (instances of the template) start empty; InitCtrl builds their views.
  TaskListWindow(const TaskListWindow& o) : BaseWindowWrapper<T>(o) {}

  // True from OnPreOpen to OnPreClose.
  bool IsOpen() const { return isOpen; }

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnPreClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshItemView(const Objs& = EmptyObjs());
  void OnCloseClick();
  // Items back to the pool, list emptied (world switch).
  void ClearItems();
  // World position of the node of the item the guide points at; zero without one.
  Vector3 GetFirstItemPos() const;
  // The build button of that item, or null.
  Node* GetFirstItemButton() const;

  const std::vector<std::unique_ptr<Item>>& ItemViewList() const { return itemViewList; }
  ScrollView* Scroll() const { return scroll; }

 protected:
  // One pooled item per listed task under the scroll content, laid out; stores the flag.
  void InitItems();
  // In OnPreOpen, after the items were refreshed and before OpenWindow is posted.
  virtual void OnItemsRefreshed() {}

 private:
  bool isOpen = false;
  UiButton* btnClose = nullptr;
  Weak<Node> itemRoot;
  ScrollView* scroll = nullptr;
  std::vector<std::unique_ptr<Item>> itemViewList;
};

}  // namespace islet
