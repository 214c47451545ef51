#pragma once
#include <map>
#include <vector>

namespace islet {

class CharacterInfo;
class TaskMgr;

// The island's forge as the rules see it: where workers turn copper into steel. It keeps each
// worker's own share of copper in the pot (never pooled between workers) and who is hammering;
// the level of "Forging factory" sets the copper one steel costs. It takes copper and hammerers
// only while its building stands. Shares are not stored, so a restart starts every worker with
// an empty share. Owned by WorldInfo; it hears the workers' forging messages through the world
// manager, and the building's view (ForgingView) shows its hammer from it.
class Forge {
 public:
  static constexpr int NEED_COPPER_BASE_COUNT = 4;

  explicit Forge(TaskMgr& tasks) : tasks(tasks) {}

  // The building of "Forging factory" is complete: the forge takes copper and hammerers.
  bool IsBuilt() const;
  // Adds `count` to the worker's share.
  void PutCopper(const CharacterInfo* worker, int count);
  // Appends the worker to the hammering list.
  void ForgingStart(const CharacterInfo* worker);
  // Zeroes the worker's share (what exceeded the need is lost) and takes it off the list (if
  // there).
  void ForgingOver(const CharacterInfo* worker);
  // The worker has a share and it covers one steel. False without a share.
  bool CanForging(const CharacterInfo* worker) const;
  // Copper per steel: 4 - level of "Forging factory" (0 or less from level 4: free forging).
  // Asked before the building stands, logs an error and answers for level 1.
  int GetNeedCopperCount() const;
  // Copper the worker still has to put in for one steel; negative when it put in more.
  int NeedCount(const CharacterInfo* worker) const;
  // Nobody is hammering: the forge's own hammer lies there.
  bool IsHammerFree() const { return forgingCharacterList.empty(); }

  int ShareOf(const CharacterInfo* worker) const;
  const std::vector<const CharacterInfo*>& ForgingCharacterList() const { return forgingCharacterList; }

  // The workers' messages (PutCopperToForging, ForgingStart, ForgingOver); ignored while the
  // building does not stand.
  void OnPutCopperToForging(const CharacterInfo* worker, int count);
  void OnForgingStart(const CharacterInfo* worker);
  void OnForgingOver(const CharacterInfo* worker);

 private:
  TaskMgr& tasks;
  std::map<const CharacterInfo*, int> curMaterialCountDic;
  std::vector<const CharacterInfo*> forgingCharacterList;
};

}  // namespace islet
