/*
 * Turns the clip event "OnceFell" into a bus message carrying this node, which identifies the
 * sender; other event names are ignored.
 */
#include "game/view/effects/AnimCallBack.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/model/bus/Send.h"

namespace islet {

ISLET_REGISTER_COMPONENT(AnimCallBack);

void AnimCallBack::OnceFell() { Send::SendMsg(SendType::OnceFell, MakeObjs(GetNode())); }

void AnimCallBack::OnAnimEvent(const std::string& eventName) {
  if (eventName == "OnceFell") OnceFell();
}

}  // namespace islet
