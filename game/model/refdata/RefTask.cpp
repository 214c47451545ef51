/*
 * Reads a task row and turns its five material columns into one cost map per level. Wood sets the
 * number of levels, and the other four columns are measured against it before the maps are built.
 * A row that fails adds nothing to MaterialDicList.
 */
#include "game/model/refdata/RefTask.h"

namespace islet {

void RefTask::LoadByLine(const RowCells& value, int lineNumber) {
  RefBase::LoadByLine(value, lineNumber);
  TaskId = GetInt("TaskId");
  TaskType = GetEnum<islet::TaskType>("TaskType");
  Name = GetString("Name");
  IsTool = GetBool("IsTool");
  Wood = GetList<int>("Wood");
  Stone = GetList<int>("Stone");
  Food = GetList<int>("Food");
  Copper = GetList<int>("Copper");
  Steel = GetList<int>("Steel");
  Precondition = GetString("Precondition");
  Desc = GetString("Desc");
  if (RowFailed()) return;

  MaxLevel = static_cast<int>(Wood.size());
  const std::pair<const char*, const std::vector<int>*> columns[] = {
      {"Stone", &Stone}, {"Food", &Food}, {"Copper", &Copper}, {"Steel", &Steel}};
  // With three Wood values, two Stone values fail the row, while four pass with a warning and the
  // fourth is ignored.
  for (auto [name, list] : columns) {
    if (list->size() < Wood.size()) {
      // Every level needs all five entries; a short column leaves levels without a cost.
      Log::Error(fmt::format("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}个值, Wood有{4}个", kClassName, line, name,
                             list->size(), Wood.size()));
      MarkRowFailed();
      return;
    }
    if (list->size() > Wood.size())
      Log::Warning(fmt::format("表\"{0}\"：第{1}行第{2}列多出的值不会被使用: {3}个值, Wood有{4}个", kClassName, line,
                               name, list->size(), Wood.size()));
  }
  // The length checks above guarantee that index i exists in all five lists.
  for (int i = 0; i < MaxLevel; ++i) {
    auto& level = MaterialDicList.emplace_back();
    level.Insert(MaterialType::Wood, Wood[i]);
    level.Insert(MaterialType::Stone, Stone[i]);
    level.Insert(MaterialType::Food, Food[i]);
    level.Insert(MaterialType::Copper, Copper[i]);
    level.Insert(MaterialType::Steel, Steel[i]);
  }
}

}  // namespace islet
