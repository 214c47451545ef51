/*
 * Ties a marker node to the world's single dig by an area index read from the node's name. The
 * queries go through Dig, which yields the dig only while it targets this index, so a marker for
 * another area reports no progress. Update advances the dig first and then looks at the area,
 * which is how the marker comes to remove itself.
 */
#include "game/view/areaview/DigBrandProxy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/ReclamationWindow.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/FillDig.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

ISLET_REGISTER_COMPONENT(DigBrandProxy);

void DigBrandProxy::Awake() {
  const std::string& name = GetNode()->Name();
  size_t sep = name.find('_');
  // The number is what follows the first underscore: "reclamation_2" gives 2. A name without a
  // readable number is logged and falls back to index 0.
  std::optional<int> parsed = sep == std::string::npos ? std::nullopt : ParseInt(name.substr(sep + 1));
  if (!parsed) Log::Error("DigBrandProxy: no area index in the name " + name);
  index = parsed.value_or(0);
}

FillDig* DigBrandProxy::Dig() const {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return nullptr;
  FillDig& dig = world->GetFillDig();
  return dig.Index() == index ? &dig : nullptr;
}

void DigBrandProxy::Update() {
  // The dig's clock runs on the marker's frame: where the last worker's arrival falls before
  // or after it in a frame decides the frame of the unlock, which must not move.
  if (FillDig* dig = Dig()) dig->Update(Time::DeltaTime());
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  AreaInfo* area = world ? world->GetAreaInfo(index) : nullptr;
  // Checked after the dig's step, so an area unlocked during that step loses its marker in the
  // same frame.
  if (area && area->IsUnlock()) Clear();
}

float DigBrandProxy::GetFillProgress() const {
  const FillDig* dig = Dig();
  return dig && dig->IsStart() ? dig->GetFillProgress() : 0.0f;
}

bool DigBrandProxy::IsStart() const {
  const FillDig* dig = Dig();
  return dig && dig->IsStart();
}

bool DigBrandProxy::IsComplete() const {
  const FillDig* dig = Dig();
  // False also when the world's dig targets another area, since Dig is then null.
  return dig && dig->IsComplete;
}

void DigBrandProxy::OnTap() {
  MainWindow* hud = MainWindow::Instance();
  if (!hud || !hud->IsOpen() || !MainWindow::CanStartReclamation()) return;
  if (ReclamationWindow* win = ReclamationWindow::Instance()) win->OpenReclamationWindow(index);
}

void DigBrandProxy::Clear() {
  GetNode()->SetActive(false);
  Engine::Destroy(GetNode());
}

}  // namespace islet
