#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "game/model/bus/Send.h"

namespace islet {

// What the player hears, in one place: it listens to the bus (claims, completions, rescues,
// deliveries, fills, offers), to the window manager (windows opening and closing, the end
// screen's theme), to every button's click, and once a frame it follows each worker's
// animation, so that every blow of a chop, a pick, a hammer or a shovel has its sound at the
// moment of the blow. It only asks SoundMgr to play; it never changes the game. It sits on the
// boot node beside the sound manager. docs/sounds.md lists each event with its sound.
class SoundCues : public ComponentBase<SoundCues, Behaviour> {
 public:
  static constexpr const char* kTypeName = "SoundCues";

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static const Send::Listener<SoundCues> kListeners[];
  void OnClaim(const Objs&);
  void OnTaskComplete(const Objs&);
  void OnGradeChange(const Objs&);
  void OnUpgradeBought(const Objs&);
  void OnRescue(const Objs&);
  void OnDeliver(const Objs&);
  void OnStartFill(const Objs&);
  void OnAreaRise(const Objs&);
  void OnOfferShow(const Objs&);
  void OnOfferReward(const Objs&);
  static void OnWindow(const std::string& name, bool opened);
  void FollowWorkers();

  // Each worker's animation when last seen: its state and normalised time.
  struct Pose {
    std::string state;
    float time = 0;
  };
  std::vector<Pose> poses_;
  bool registered_ = false;
  int clickToken_ = 0;
};

}  // namespace islet
