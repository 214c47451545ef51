/*
 * Hides a scene node when a CheckLink message finds its land unlocked.
 */
#include "game/view/areaview/LinkCheck.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/model/bus/Send.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

const Send::Listener<LinkCheck> LinkCheck::kListeners[] = {
    {SendType::CheckLink, &LinkCheck::OnCheckLink},
};

void LinkCheck::OnEnable() { Send::RegisterAll(this, kListeners); }

void LinkCheck::OnDisable() {
  Send::UnregisterAll(this, kListeners);
}

void LinkCheck::OnCheckLink(const Objs&) {
  // Needed because -1 is below any count and would otherwise pass the test below.
  if (LandIndexToHide == -1) return;
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  // Compares an index from 0 with a count: with LandIndexToHide 2 the node stays at two unlocked
  // areas and goes at three.
  if (world && LandIndexToHide < world->GetUnlockAreaCount()) GetNode()->SetActive(false);
}

void LinkCheck::Load(const nlohmann::json& props) { ReadProp(props, "LandIndexToHide", LandIndexToHide, kTypeName); }

ISLET_REGISTER_COMPONENT(LinkCheck);

}  // namespace islet
