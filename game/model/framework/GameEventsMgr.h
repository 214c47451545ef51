#pragma once
#include "engine/core/EnumNames.h"
#include "game/model/bus/Objs.h"
#include "game/model/framework/Singleton.h"
#include "game/model/bus/Send.h"

namespace islet {

enum class GameEventType { Rescue = 0 };

template <>
struct EnumInfo<GameEventType> {
  static constexpr std::pair<GameEventType, std::string_view> kEntries[] = {{GameEventType::Rescue, "Rescue"}};
};

// Turns TriggerGameEvent into its follow-up messages: a Rescue asks the world to show the next
// worker waiting to be rescued (ShowNewCharacter).
class GameEventsMgr : public Singleton<GameEventsMgr> {
 public:
  void Init() { InitMsg(); }
  void Clear() { ClearMsg(); }
  void InitMsg();
  void ClearMsg();
  void TriggerEvent(GameEventType eventType);

 private:
  void OnTriggerGameEvent(const Objs& objs);
  // The bus messages this listens to, in registration order.
  static const Send::Listener<GameEventsMgr> kListeners[];
};

}  // namespace islet
