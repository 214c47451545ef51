/*
 * Runs a timed dig that StartFillIsland begins and announces its end with two messages,
 * FillIslandOver first, then UnlockNewIsLand with the area index taken from the node's name.
 * Update counts only between StartDig and Clear. A tap is a separate path that opens the window
 * for the same index and leaves the timer alone.
 */
#include "game/areaview/DigBrandProxy.h"

#include <algorithm>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/bus/Send.h"
#include "game/ui/MainWindow.h"
#include "game/ui/ReclamationWindow.h"

namespace islet {

ISLET_REGISTER_COMPONENT(DigBrandProxy);

void DigBrandProxy::Load(const nlohmann::json& props) { ReadProp(props, "DigTime", DigTime, "DigBrandProxy"); }

void DigBrandProxy::Awake() {
  isStart = false;
  const std::string& name = GetNode()->Name();
  // The number is what follows the first underscore: "reclamation_3" gives 3. A name without an
  // underscore or a readable number is logged and falls back to 0.
  size_t sep = name.find('_');
  std::optional<int> parsed = sep == std::string::npos ? std::nullopt : ParseInt(name.substr(sep + 1));
  if (!parsed) Log::Error("DigBrandProxy: no area index in the name " + name);
  index = parsed.value_or(0);
}

const Send::Listener<DigBrandProxy> DigBrandProxy::kListeners[] = {
    {SendType::StartFillIsland, &DigBrandProxy::OnStartFillIsland},
};

void DigBrandProxy::OnEnable() { Send::RegisterAll(this, kListeners); }

void DigBrandProxy::OnDisable() {
  Send::UnregisterAll(this, kListeners);
}

void DigBrandProxy::StartDig() {
  digTimer = 0;
  isStart = true;
  IsComplete = false;
}

void DigBrandProxy::Update() {
  if (!isStart) return;
  digTimer += Time::DeltaTime();
  if (digTimer < DigTime) return;
  Send::SendMsg(SendType::FillIslandOver);
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(index));
  digTimer = 0;
  // The timer is already back at 0, so GetFillProgress would now report 0; whoever follows the
  // marker has to test IsComplete first.
  IsComplete = true;
  Clear();
}

// Clamped because the last frame can overshoot: 10.2 of 10 seconds gives 1. A DigTime of 0 or less
// counts as full and avoids the division.
float DigBrandProxy::GetFillProgress() const { return DigTime > 0 ? std::min(digTimer / DigTime, 1.0f) : 1.0f; }

void DigBrandProxy::OnTap() {
  MainWindow* hud = MainWindow::Instance();
  if (!hud || !hud->IsOpen() || !MainWindow::CanStartReclamation()) return;
  if (ReclamationWindow* win = ReclamationWindow::Instance()) win->OpenReclamationWindow(index);
}

void DigBrandProxy::Clear() {
  isStart = false;
  GetNode()->SetActive(false);
  Engine::Destroy(GetNode());
}

}  // namespace islet
