#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/physics/TapListener.h"

namespace islet {

class FillDig;

// The fill marker toward the next area ("reclamation_<i>" on a land, i = the area it unlocks).
// It shows the world's dig toward its area (FillDig), whose clock it runs, and removes itself
// once that area is unlocked. A tap on it opens the fill confirmation whenever the HUD would offer one.
class DigBrandProxy : public ComponentBase<DigBrandProxy, Behaviour>, public TapListener {
 public:
  static constexpr const char* kTypeName = "DigBrandProxy";

  void Awake() override;
  // Runs the dig's clock toward this area; removes the marker once its area is unlocked.
  void Update() override;
  void OnTap() override;

  // The loaded world's dig toward this marker's area; null when the world digs elsewhere or
  // has none.
  FillDig* Dig() const;
  // How far the dig toward this area is, 0 to 1; 0 while none is under way.
  float GetFillProgress() const;
  // The dig toward this area is under way.
  bool IsStart() const;
  // The dig toward this area is over.
  bool IsComplete() const;
  // Removes the marker from the scene (at once hidden, destroyed at the end of the frame).
  void Clear();

  int Index() const { return index; }

 private:
  int index = 0;
};

}  // namespace islet
