#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "game/model/refdata/RefBase.h"

namespace islet {

// How a shop item is unlocked.
enum class UnLockType : int { None = 0, Gold = 1, Task = 2 };

template <>
struct EnumInfo<UnLockType> {
  static constexpr std::string_view kName = "UnLockType";
  static constexpr std::pair<UnLockType, std::string_view> kEntries[] = {
      {UnLockType::None, "None"}, {UnLockType::Gold, "Gold"}, {UnLockType::Task, "Task"}};
};

// A shop item row. Loaded at start-up; nothing in the game reads it yet.
class RefShop : public RefRow<RefShop, int> {
 public:
  static constexpr const char* kClassName = "RefShop";
  static constexpr const char* kKeyName = "ItemId";

  int ItemId = 0;
  islet::UnLockType UnLockType = islet::UnLockType::None;
  int Param = 0;
  std::string Desc;

  void LoadByLine(const RowCells& value, int line) override;
};

}  // namespace islet
