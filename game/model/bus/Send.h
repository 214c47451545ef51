#pragma once
#include <span>
#include <type_traits>

#include "game/model/bus/BaseSend.h"
#include "game/model/bus/SendType.h"

namespace islet {

// The game's one message bus. Views, windows and managers talk through it; payload shapes are
// those listed with SendType.
class Send : public BaseSend<SendType, Send> {
 public:
  static void RegisterMsg(SendType type, const BroadcastCallBack& cb) { Instance().BaseRegisterMsg(type, cb); }
  static void UnregisterMsg(SendType type, const BroadcastCallBack& cb) { Instance().BaseUnregisterMsg(type, cb); }
  static void SendMsg(SendType type, const Objs& objs) { Instance().BaseSendMsg(type, objs); }
  static void SendMsg(SendType type) { Instance().BaseSendMsg(type, EmptyObjs()); }

  // One row of a listener's table: a message type and the member that handles it. A class
  // lists its rows once, in registration order, and registers and unregisters the same table,
  // so no row can be registered and then forgotten:
  //   const Send::Listener<Me> Me::kListeners[] = {{SendType::X, &Me::OnX}, ...};
  //   Send::RegisterAll(this, kListeners);  ...  Send::UnregisterAll(this, kListeners);
  template <class T>
  struct Listener {
    SendType type;
    void (T::*handler)(const Objs&);
  };
  template <class T>
  static void RegisterAll(T* target, std::type_identity_t<std::span<const Listener<T>>> table) {
    for (const Listener<T>& l : table) RegisterMsg(l.type, BroadcastCallBack::Bind(target, l.handler));
  }
  template <class T>
  static void UnregisterAll(T* target, std::type_identity_t<std::span<const Listener<T>>> table) {
    for (const Listener<T>& l : table) UnregisterMsg(l.type, BroadcastCallBack::Bind(target, l.handler));
  }
};

}  // namespace islet
