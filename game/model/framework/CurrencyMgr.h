#pragma once
#include "game/model/framework/Singleton.h"

namespace islet {

// The player's gold: kept in the store under "Gold"; every change is announced by GoldChange.
class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  // The most gold a store may hold; sums of it stay inside an int.
  static constexpr int kMaxGold = 1000000000;
  static constexpr const char* GOLD = "Gold";

  // Reads the stored gold (0 when none).
  void Init();
  int Gold() const { return m_gold; }
  // Stores the new amount and sends GoldChange [change, new amount].
  void SetGold(int value);

 private:
  int m_gold = 0;
};

}  // namespace islet
