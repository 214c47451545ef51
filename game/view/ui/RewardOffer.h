#pragma once
#include <functional>
#include <string>

#include "game/model/framework/Singleton.h"

namespace islet {

// Where the build list and the construction panel ask for a rewarded advertisement: the
// second schedule slot ("Schedule") and the instant finish of the current task ("Boost").
// The ad offer window registers itself as the opener; `onSuccess` runs only after an ad was
// watched to the end, never on failure. Without an opener no ad can be shown: the player sees
// "No Ad Ready!" and nothing is granted.
class RewardOffer : public Singleton<RewardOffer> {
 public:
  using Opener = std::function<void(const std::string& placement, std::function<void()> onSuccess)>;

  // Offers the placement (an ADRewardType name) to the player.
  static void Open(const std::string& placement, std::function<void()> onSuccess);
  // Installs the window that shows the offers (an empty one removes it).
  static void SetOpener(Opener opener) { Instance().opener = std::move(opener); }

 private:
  Opener opener;
};

}  // namespace islet
