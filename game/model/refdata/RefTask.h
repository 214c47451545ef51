#pragma once
#include <string>
#include <vector>

#include "game/model/production/TaskEnums.h"
#include "game/model/refdata/RefBase.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

// A task row: one facility to build and upgrade, or one improvement to buy with Food. Every row
// becomes one task in each world; several effects are keyed on `Name`. `MaterialDicList[L]`
// is the cost of raising the task from level L to L + 1.
class RefTask : public RefRow<RefTask, int> {
 public:
  static constexpr const char* kClassName = "RefTask";
  static constexpr const char* kKeyName = "TaskId";

  int TaskId = 0;
  islet::TaskType TaskType = islet::TaskType::CreateTask;
  std::string Name;
  bool IsTool = false;
  std::vector<int> Wood;
  std::vector<int> Stone;
  std::vector<int> Food;
  std::vector<int> Copper;
  std::vector<int> Steel;
  // The number of entries of Wood: the highest level.
  int MaxLevel = 0;
  // "_"-separated condition groups, one per level.
  std::string Precondition;
  std::string Desc;
  // Per level, all five materials in AllMaterial order, zeros included.
  std::vector<OrderedMap<MaterialType, int>> MaterialDicList;

  void LoadByLine(const RowCells& value, int line) override;
};

}  // namespace islet
