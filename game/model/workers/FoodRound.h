#pragma once

namespace islet {

class CharacterInfo;

// A worker's rounds of food for the tent. The upgrades are paid with the tent's food, and a
// task's food is never taken from the tent, so the tent fills only through rounds of its own:
// a worker with nothing to do for its task makes one, and in a crew of kFoodCrew or more one
// worker keeps making them while the tasks run, until the tent can pay for the cheapest
// upgrade.
class FoodRound {
 public:
  // Working workers from which one of them keeps food flowing to the tent during tasks.
  static constexpr int kFoodCrew = 3;

  explicit FoodRound(CharacterInfo& worker) : owner(worker) {}

  // Food is wanted in the tent, is on the island, and the worker is free to fetch it.
  bool CanGatherFood() const;
  // On its way to food, collecting it or carrying it to the tent.
  bool OnFoodRound() const;
  // This worker is the one of the crew who brings food to the tent while a task runs and the
  // tent cannot pay for the cheapest upgrade yet.
  bool KeepsFoodFlowing() const;
  // Starts a round of food for the tent; false (nothing changed) when no food source is free.
  bool GatherFood();

 private:
  // The Food price of the cheapest upgrade level left that costs any (int max when none).
  int CheapestUpgrade() const;

  CharacterInfo& owner;
};

}  // namespace islet
