/*
 * Counts play time towards a stored one-time flag, and that flag decides whether a request reaches
 * the ad service.
 */
#include "game/model/ads/InterstitialMgr.h"

#include "engine/core/Engine.h"
#include "engine/services/AdService.h"
#include "game/model/store/LocalSave.h"

namespace islet {

void InterstitialMgr::Init() {
  isOverThreeMin = LocalSave::GetInt(OVER_THREE_MIN, 0) == 1;
  timer = 0;
  hasInit = true;
}

void InterstitialMgr::m_Update() {
  if (!hasInit || isOverThreeMin) return;
  timer += Time::DeltaTime();
  if (timer < time) return;
  // From here on the check at the top ends every update early.
  isOverThreeMin = true;
  LocalSave::SetInt(OVER_THREE_MIN, 1);
  timer = 0;
}

void InterstitialMgr::ShowInterstitial() {
  if (isOverThreeMin) AdService::Instance().ShowInterstitialAD();
}

}  // namespace islet
