/*
 * Listens for triggers from InitMsg until ClearMsg and answers a known one with its follow-up
 * message.
 */
#include "game/model/framework/GameEventsMgr.h"

#include "game/model/bus/Send.h"

namespace islet {

const Send::Listener<GameEventsMgr> GameEventsMgr::kListeners[] = {
    {SendType::TriggerGameEvent, &GameEventsMgr::OnTriggerGameEvent},
};

void GameEventsMgr::InitMsg() { Send::RegisterAll(this, kListeners); }

void GameEventsMgr::ClearMsg() {
  Send::UnregisterAll(this, kListeners);
}

void GameEventsMgr::OnTriggerGameEvent(const Objs& objs) {
  // A missing or wrongly typed element gives null, which ReadObj has already logged, and nothing
  // is triggered.
  if (const GameEventType* type = ReadObj<GameEventType>(objs, 0)) TriggerEvent(*type);
}

void GameEventsMgr::TriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::Rescue) Send::SendMsg(SendType::ShowNewCharacter);
}

}  // namespace islet
