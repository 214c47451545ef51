#pragma once
#include "game/model/framework/Singleton.h"

namespace islet {

// Keeps a new installation free of interstitials for its first three minutes of play: the
// minutes count frame time within one run (a shorter run loses its count), and once reached
// the stored flag allows interstitials in every later run. After that the request goes to the
// ad service, which applies its own interval. The only request is the close of the
// "task complete" tip.
class InterstitialMgr : public Singleton<InterstitialMgr> {
 public:
  static constexpr const char* OVER_THREE_MIN = "IsOverThreeMin";
  static constexpr float THREE_MIN = 180;

  // Reads the stored flag (int 1 = passed) and starts the count at 0.
  void Init();
  // Counts the frame's play time until the three minutes pass, then stores the flag once.
  // Nothing before Init.
  void m_Update();
  // Asks the ad service for an interstitial once the three minutes have passed; else nothing.
  void ShowInterstitial();

  bool IsOverThreeMin() const { return isOverThreeMin; }
  float Timer() const { return timer; }

 private:
  bool isOverThreeMin = false;
  bool hasInit = false;
  float timer = 0;
  float time = THREE_MIN;
};

}  // namespace islet
