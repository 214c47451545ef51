#pragma once
#include "game/model/workers/CharacterInfo.h"

namespace islet {

// The extra worker hired for a while through a rewarded advertisement. The world creates it
// with the index after the last ordinary worker and counts it only while it is hired.
class AD_CharacterInfo : public CharacterInfo {
 public:
  explicit AD_CharacterInfo(int index) : CharacterInfo(index) { characterType = islet::CharacterType::AD; }

  // Active at once, without a state switch and without storing anything.
  void Init() {
    activeState = CharacterActiveState::InAction;
    LoadChanged();
  }
  // Joins the world's workers, starting in Idle (a first hire walks to its birth point), then
  // starts listening.
  void Hire();
  // Leaves the world's work: no task, out of the steel cycle, load dropped, its own
  // warehouse reservations released (the other workers' stay), back to Idle.
  void Clear();
};

}  // namespace islet
