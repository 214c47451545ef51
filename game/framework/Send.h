#pragma once
#include "game/framework/BaseSend.h"
#include "game/framework/SendType.h"

namespace islet {

// The game's one message bus. Views, windows and managers talk through it; payload shapes are
// those listed with SendType.
class Send : public BaseSend<SendType, Send> {
 public:
  static void RegisterMsg(SendType type, const BroadcastCallBack& cb) { Instance().BaseRegisterMsg(type, cb); }
  static void UnregisterMsg(SendType type, const BroadcastCallBack& cb) { Instance().BaseUnregisterMsg(type, cb); }
  static void SendMsg(SendType type, const Objs& objs) { Instance().BaseSendMsg(type, objs); }
  static void SendMsg(SendType type) { Instance().BaseSendMsg(type, EmptyObjs()); }

  // Shorthands for a member handler: Send::Register(SendType::X, this, &Me::OnX).
  template <class T>
  static void Register(SendType type, T* target, void (T::*method)(const Objs&)) {
    RegisterMsg(type, BroadcastCallBack::Bind(target, method));
  }
  template <class T>
  static void Unregister(SendType type, T* target, void (T::*method)(const Objs&)) {
    UnregisterMsg(type, BroadcastCallBack::Bind(target, method));
  }
};

}  // namespace islet
