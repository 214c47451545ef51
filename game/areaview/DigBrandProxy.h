#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/physics/TapListener.h"
#include "game/bus/Objs.h"
#include "game/bus/Send.h"

namespace islet {

// The fill marker toward the next area ("reclamation_<i>" on a land, i = the area it unlocks).
// When every worker has gathered there it digs for DigTime seconds, then unlocks its area and
// removes itself. A tap on it opens the fill confirmation whenever the HUD would offer one.
//
// Template properties: "DigTime" (seconds, 10).
class DigBrandProxy : public ComponentBase<DigBrandProxy, Behaviour>, public TapListener {
 public:
  static constexpr const char* kTypeName = "DigBrandProxy";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTap() override;
  void Load(const nlohmann::json& props) override;

  void OnStartFillIsland(const Objs&) { StartDig(); }
  void StartDig();
  // digTimer / DigTime, 0 to 1.
  float GetFillProgress() const;
  // Stops digging and removes the marker from the scene (at once hidden, destroyed at the end
  // of the frame).
  void Clear();

  float DigTime = 10.0f;
  bool IsComplete = false;
  int Index() const { return index; }
  bool IsStart() const { return isStart; }
  float DigTimer() const { return digTimer; }

 private:
  float digTimer = 0;
  bool isStart = false;
  int index = 0;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<DigBrandProxy> kListeners[];
};

}  // namespace islet
