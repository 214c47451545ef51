#pragma once
#include <unordered_map>
#include <vector>

#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"

namespace islet {

class CharacterInfo;
class CharacterView;

// Answers the bus for one worker's view: a new pace reaches its walking and its run animation,
// a felling blow of its model shows on its node target, and a tap on its object rescues it.
// What the worker itself tells (its state, active state or walking changed, units collected or
// handed over, copper thrown into the forge, a load delivered or dropped) is shown by its view
// for as long as the view is bound to it, whether or not the messages above are listened to (a
// hired worker waiting for its hire is bound but deaf); the same messages of other workers are
// ignored. The messages meant for every working worker (a making begun, a task done, a fill)
// are the worker's own to hear (CharacterInfo). Part of the worker's view.
class CharacterBusHandlers {
 public:
  explicit CharacterBusHandlers(CharacterView& owner) : view(owner) {}
  CharacterBusHandlers(const CharacterBusHandlers&) = delete;
  CharacterBusHandlers& operator=(const CharacterBusHandlers&) = delete;

  // Registers or unregisters every handler, once.
  void InitMsg();
  void ClearMsg();
  // Registers or unregisters, once, the handlers of what the bound worker tells its view.
  void BindWorker();
  void UnbindWorker();

 private:
  void OnOnceFell(const Objs& objs);
  void OnCharacterToActive(const Objs& objs);
  void OnRefreshCharacterSpeed(const Objs& objs);
  void OnActiveStateChange(const Objs& objs);
  void OnStateChange(const Objs& objs);
  void OnMoveChange(const Objs& objs);
  void OnCollected(const Objs& objs);
  void OnLoadDelivered(const Objs& objs);
  void OnGotMaterial(const Objs& objs);
  void OnThrewCopper(const Objs& objs);
  // What a worker tells reaches the views bound to that worker only (so its handlers need not
  // ask whose worker the message names), through one listener for all of them: a listener per
  // view would make every worker's change a pass over the whole crew. The views of each worker
  // are kept in bind order.
  struct Router {
    void Route(const Objs& objs, void (CharacterBusHandlers::*handler)(const Objs&));
    void OnActiveStateChange(const Objs& objs) { Route(objs, &CharacterBusHandlers::OnActiveStateChange); }
    void OnStateChange(const Objs& objs) { Route(objs, &CharacterBusHandlers::OnStateChange); }
    void OnMoveChange(const Objs& objs) { Route(objs, &CharacterBusHandlers::OnMoveChange); }
    void OnCollected(const Objs& objs) { Route(objs, &CharacterBusHandlers::OnCollected); }
    void OnLoadDelivered(const Objs& objs) { Route(objs, &CharacterBusHandlers::OnLoadDelivered); }
    void OnGotMaterial(const Objs& objs) { Route(objs, &CharacterBusHandlers::OnGotMaterial); }
    void OnThrewCopper(const Objs& objs) { Route(objs, &CharacterBusHandlers::OnThrewCopper); }
  };
  using BoundViews = std::unordered_map<const CharacterInfo*, std::vector<CharacterBusHandlers*>>;
  static BoundViews& Bound();
  static Router router;

  CharacterView& view;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<CharacterBusHandlers> kListeners[];
  static const Send::Listener<Router> kWorkerListeners[];
  bool msgRegistered = false;
  bool workerBound = false;
  // The worker this view is bound to (what it was bound with), while bound.
  const CharacterInfo* boundTo = nullptr;
};

}  // namespace islet
