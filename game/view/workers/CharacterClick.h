#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/physics/TapListener.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class ADRewardInfo;

// The tap receiver of a character's collider. A regular worker lying at the rescue point is
// rescued by a tap while the main window is open (it finishes the rescue step of the guide);
// the hired worker and the manager hand their taps to the callbacks their views install.
class CharacterClick : public ComponentBase<CharacterClick, Behaviour>, public TapListener {
 public:
  static constexpr const char* kTypeName = "CharacterClick";

  void OnTap() override;
  void NormalClick();
  void ADClick();
  void ManagerClick();
  // The tap of a character offered by `offer`: opens the ads window on the offer, only while
  // the main window is open and the offer is shown; nothing for a null offer.
  static void OpenOfferWindow(const ADRewardInfo* offer);

  islet::CharacterType CharacterType = islet::CharacterType::Normal;
  std::function<void()> ad_callback;
  std::function<void()> manager_callback;
};

}  // namespace islet
