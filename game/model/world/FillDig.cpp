/*
 * Runs a timed dig whose end is announced by messages; the unlocking itself is left to whoever
 * receives them.
 */
#include "game/model/world/FillDig.h"

#include <algorithm>

#include "game/model/bus/Send.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

void FillDig::StartDig() {
  // Areas unlock in order, so the unlocked count is also the first locked index: with 2 unlocked,
  // area 2 is next.
  const int next = world.GetUnlockAreaCount();
  if (next >= static_cast<int>(world.AreaInfoList().size())) return;
  index = next;
  digTimer = 0;
  isStart = true;
  IsComplete = false;
}

void FillDig::Update(float dt) {
  if (!isStart) return;
  digTimer += dt;
  if (digTimer < DigTime) return;
  Send::SendMsg(SendType::FillIslandOver);
  Send::SendMsg(SendType::UnlockNewIsLand, MakeObjs(index));
  digTimer = 0;
  IsComplete = true;
  isStart = false;
}

float FillDig::GetFillProgress() const { return DigTime > 0 ? std::min(digTimer / DigTime, 1.0f) : 1.0f; }

}  // namespace islet
