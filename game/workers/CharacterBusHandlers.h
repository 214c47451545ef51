#pragma once
#include "game/bus/Objs.h"
#include "game/bus/Send.h"

namespace islet {

class CharacterView;

// Answers the bus on one worker's behalf: the messages meant for every working worker (a
// making begun, a task done or changed, a boost over, a fill begun or over, stock wanted for
// the warehouses, a new pace) go to the worker, a felling blow of its model shows on its node
// target, and a tap on its object rescues it. Part of the worker's view.
class CharacterBusHandlers {
 public:
  explicit CharacterBusHandlers(CharacterView& owner) : view(owner) {}
  CharacterBusHandlers(const CharacterBusHandlers&) = delete;
  CharacterBusHandlers& operator=(const CharacterBusHandlers&) = delete;

  // Registers or unregisters every handler, once.
  void InitMsg();
  void ClearMsg();

 private:
  void OnOnceFell(const Objs& objs);
  void OnStartMaking(const Objs& objs);
  void OnTaskComplete(const Objs& objs);
  void OnBoostComplete(const Objs& objs);
  void OnCurTaskChange(const Objs& objs);
  void OnFillIslandOver(const Objs& objs);
  void OnToIslandFilling(const Objs& objs);
  void OnStartFillIsland(const Objs& objs);
  void OnCharacterToActive(const Objs& objs);
  void OnCollectForWarehouse(const Objs& objs);
  void OnRefreshCharacterSpeed(const Objs& objs);

  CharacterView& view;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<CharacterBusHandlers> kListeners[];
  bool msgRegistered = false;
};

}  // namespace islet
