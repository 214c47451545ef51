#pragma once
#include <string_view>
#include <utility>

#include "game/model/refdata/RefBase.h"

namespace islet {

enum class RewardType : int { Coin = 0, Item = 1 };

template <>
struct EnumInfo<RewardType> {
  static constexpr std::string_view kName = "RewardType";
  static constexpr std::pair<RewardType, std::string_view> kEntries[] = {{RewardType::Coin, "Coin"},
                                                                         {RewardType::Item, "Item"}};
};

// A daily sign-in reward row. Its table is not loaded at start-up, so lookups find nothing
// unless something loads it.
class RefSign : public RefRow<RefSign, int> {
 public:
  static constexpr const char* kClassName = "RefSign";
  static constexpr const char* kKeyName = "Day";

  int Day = 0;
  islet::RewardType RewardType = islet::RewardType::Coin;
  int RewardNum = 0;

  void LoadByLine(const RowCells& value, int line) override;
};

}  // namespace islet
