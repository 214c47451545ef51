/*
 * Supplies the shared empty payload and a printable name for the message being dispatched.
 */
#include "game/model/bus/Objs.h"

#include "game/model/bus/Send.h"

namespace islet {

const Objs& EmptyObjs() {
  static const Objs empty = std::make_shared<const std::vector<std::any>>();
  return empty;
}

std::string CurrentDispatchName() {
  if (Send::HasInstance())
    if (const SendType* t = Send::Instance().CurrentType()) return std::string("SendType ") + EnumName(*t);
  // Reached without a bus or outside any dispatch.
  return "a message";
}

}  // namespace islet
