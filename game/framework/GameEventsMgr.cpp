/*
 * Listens for TriggerGameEvent between InitMsg and ClearMsg and answers a Rescue event with
 * ShowNewCharacter; a message without a GameEventType in its first slot is ignored.
 */
#include "game/framework/GameEventsMgr.h"

#include "game/framework/Send.h"

namespace islet {

void GameEventsMgr::InitMsg() { Send::Register(SendType::TriggerGameEvent, this, &GameEventsMgr::OnTriggerGameEvent); }

void GameEventsMgr::ClearMsg() {
  Send::Unregister(SendType::TriggerGameEvent, this, &GameEventsMgr::OnTriggerGameEvent);
}

void GameEventsMgr::OnTriggerGameEvent(const Objs& objs) {
  if (const GameEventType* type = ReadObj<GameEventType>(objs, 0)) TriggerEvent(*type);
}

void GameEventsMgr::TriggerEvent(GameEventType eventType) {
  // Other event types end here without a message.
  if (eventType == GameEventType::Rescue) Send::SendMsg(SendType::ShowNewCharacter);
}

}  // namespace islet
