#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/bus/Objs.h"
#include "game/bus/Send.h"

namespace islet {

class CharacterInfo;
class Node;
class TaskInfo;

// The forge: the building of "Forging factory", where workers turn copper into steel. It keeps
// each worker's own share of copper in the pot (never pooled between workers), knows who is
// hammering and hides its own hammer while somebody holds it. Its level sets the copper one
// steel costs. It listens to the workers' forging messages only while its building is shown;
// shares are not stored, so a restart starts every worker with an empty share.
class ForgingView : public ComponentBase<ForgingView, Behaviour> {
 public:
  static constexpr const char* kTypeName = "ForgingView";
  static constexpr int NEED_COPPER_BASE_COUNT = 4;

  // Finds "ThrowPoint", "cauldron_LOD_group" and "hammer_metal" among the children.
  void Awake() override;
  // Listens to ForgingOver, ForgingStart and PutCopperToForging; takes the forge task.
  void OnEnable() override;
  void OnDisable() override;

  // Adds `count` to the worker's share.
  void PutCopper(const CharacterInfo* worker, int count);
  // Appends the worker to the hammering list and refreshes the hammer.
  void ForgingStart(const CharacterInfo* worker);
  // Zeroes the worker's share (what exceeded the need is lost), takes it off the list (if
  // there) and refreshes the hammer.
  void ForgingOver(const CharacterInfo* worker);
  // The worker has a share and it covers one steel. False without a share.
  bool CanForging(const CharacterInfo* worker) const;
  // Copper per steel: 4 - level of "Forging factory" (0 or less from level 4: free forging).
  // Asked before the forge was shown, logs an error and answers for level 1.
  int GetNeedCopperCount() const;
  // Copper the worker still has to put in for one steel; negative when it put in more.
  int NeedCount(const CharacterInfo* worker);
  // Shows the forge's hammer exactly when nobody is hammering.
  void CheckShowHammer();
  Node* GetThrowPoint() const { return throwPoint.Get(); }
  // The hammer's position at the worker's height, so the worker turns to it without tilting.
  Vector3 GetHammerPos(const Vector3& workerPos) const;

  int ShareOf(const CharacterInfo* worker) const;
  const std::vector<const CharacterInfo*>& ForgingCharacterList() const { return forgingCharacterList; }

 private:
  void OnPutCopperToForging(const Objs& objs);
  void OnForgingStart(const Objs& objs);
  void OnForgingOver(const Objs& objs);

  Weak<Node> potGO;
  Weak<Node> hammerGO;
  Weak<Node> throwPoint;
  std::map<const CharacterInfo*, int> curMaterialCountDic;
  std::vector<const CharacterInfo*> forgingCharacterList;
  const TaskInfo* forgingInfo = nullptr;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<ForgingView> kListeners[];
};

}  // namespace islet
