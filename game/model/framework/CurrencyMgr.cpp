/*
 * Keeps the gold in memory and in the store, and saves it before announcing it.
 */
#include "game/model/framework/CurrencyMgr.h"

#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"

namespace islet {

void CurrencyMgr::Init() { m_gold = LocalSave::GetIntIn(GOLD, 0, 0, kMaxGold); }

void CurrencyMgr::SetGold(int value) {
  // Taken before m_gold is overwritten: going from 50 to 80 sends 30 and 80.
  int delta = value - m_gold;
  m_gold = value;
  LocalSave::SetInt(GOLD, value);
  Send::SendMsg(SendType::GoldChange, MakeObjs(delta, value));
}

}  // namespace islet
