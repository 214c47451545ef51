#pragma once

namespace islet {

class CharacterInfo;
class Forge;

// A worker's part in making steel: it collects copper for the forge, throws it in, hammers
// while the steel is made and carries the steel to the task. The forge (Forge) keeps each
// worker's copper and hammer; a worker that leaves the cycle or the hammer early tells it with
// ForgingOver, so that the forge never waits for someone who went away.
class SteelCycle {
 public:
  explicit SteelCycle(CharacterInfo& worker) : owner(worker) {}

  // In the cycle: collecting copper for the forge, carrying it there or forging.
  bool IsToForging() const { return isToForging; }
  // In or out of the cycle without planning the next step.
  void SetInSteelCycle(bool value);
  // Joins (true: and takes the cycle's next step) or leaves the cycle without telling the forge.
  void SetToForging(bool value);
  // The cycle's next step: forge, bring the copper in, wait for copper, or collect it.
  void CheckCanToForging();
  // Arrival at the forge with the copper.
  void SubmitForging();
  // Entering ToForging: starts the hammer for a time set by the "Duration of heat" level.
  void SetForging();
  // One frame at the hammer; when the time is up the steel goes into the backpack and the
  // worker carries it to the task.
  void Hammer(float dt);
  // Leaving ToForging: a hammer left before the steel is done is freed at the forge.
  void FinishForging();
  // Out of the cycle; the forge hears ForgingOver when it was in use.
  void LeaveSteelCycle();
  // Steel the task still needs beyond what is under way, this worker's own cycle left out.
  int MissingSteel() const;
  // The island's forge; none while the island shows no forge building.
  islet::Forge* Forge() const;

 private:
  CharacterInfo& owner;
  bool isToForging = false;
  // Between ForgingStart and ForgingOver.
  bool hammering = false;
  float forgingTimer = 0;
  float forgingTime = 10;
};

}  // namespace islet
