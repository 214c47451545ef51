#pragma once

namespace islet {

class WorldInfo;

// The dig at the fill marker toward the next area. Once every working worker stands at the
// marker (StartFillIsland) it lasts DigTime seconds; then the fill is over (FillIslandOver) and
// the next area unlocks (UnlockNewIsLand with its index). It digs toward the first locked area,
// and not at all once every area is unlocked. Owned by WorldInfo; the marker toward the area
// (DigBrandProxy) shows it and runs its clock on its own frame.
class FillDig {
 public:
  explicit FillDig(WorldInfo& world) : world(world) {}

  void StartDig();
  void Update(float dt);
  // digTimer / DigTime, 0 to 1.
  float GetFillProgress() const;

  float DigTime = 10.0f;
  // The last dig ended with its area unlocked.
  bool IsComplete = false;
  bool IsStart() const { return isStart; }
  // The area the dig unlocks.
  int Index() const { return index; }
  float DigTimer() const { return digTimer; }

 private:
  WorldInfo& world;
  float digTimer = 0;
  bool isStart = false;
  int index = 0;
};

}  // namespace islet
