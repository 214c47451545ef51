#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/view/workers/RewardPoints.h"

namespace islet {

class AD_CharacterView;
class ManagerView;
class Node;
class WorldView;

// The two characters of the timed ad offers: the hired worker and the manager. It creates
// each the first time its offer shows, brings it on and off as its offer shows, is used and
// ends, and answers their views where they stand and where the manager wanders. The hired
// worker gets its frames from the worker views while hired. Part of the WorldView.
class RewardCharacters : public RewardPoints {
 public:
  // The world's children "AD_CharacterPoint", "CharacterManagerPoint" and "ManagerWanderRoot".
  RewardCharacters(WorldView& world, Node* adCharacterPoint, Node* managerPoint, Node* managerWanderRoot);
  ~RewardCharacters() override;
  RewardCharacters(const RewardCharacters&) = delete;
  RewardCharacters& operator=(const RewardCharacters&) = delete;

  // The CarWorker offer shows: the view of the hired worker (offered by the worker itself;
  // created once, "Character"/"Character_Ad" under "CharacterRoot") is set up to wait for a
  // tap, deaf to the bus.
  void CreateRewardWorker();
  // The Manager offer shows: the manager (created once, "Character"/"Character_Speed" under the
  // world node) is set up to wait at its point.
  void CreateRewardManager();
  // The manager's frame.
  void m_Update();
  // Unbinds and destroys both characters.
  void ClearData();

  // The manager's offer is in use; false while there is no manager.
  bool IsManagerInUse() const;
  // The characters of the ad offers; null until their offer first shows.
  AD_CharacterView* GetADCharacterView() const { return ad_CharacterView.get(); }
  ManagerView* GetManagerView() const { return managerView.get(); }
  Node* ADCharacterPoint() const override { return adCharacterPoint.Get(); }
  Node* ManagerPoint() const override { return managerPoint.Get(); }
  // A child of "ManagerWanderRoot" chosen at random; null (logged) when there is none.
  Node* GetManagerWanderPoint() const override;

  void InitMsg();
  void ClearMsg();

 private:
  static const Send::Listener<RewardCharacters> kListeners[];

  void OnHireManager(const Objs& objs);
  void OnADRewardShow(const Objs& objs);
  void OnAdRewardHide(const Objs& objs);
  void OnHireADCharacter(const Objs& objs);

  WorldView& world;
  Weak<Node> adCharacterPoint, managerPoint, managerWanderRoot;
  std::unique_ptr<AD_CharacterView> ad_CharacterView;
  std::unique_ptr<ManagerView> managerView;
};

}  // namespace islet
