#include "game/boot/Launch.h"

#include <locale>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/framework/CurrencyMgr.h"
#include "game/model/framework/GameEventsMgr.h"
#include "game/boot/GameStateMgr.h"
#include "game/boot/ViewWiring.h"
#include "game/model/framework/GradeMgr.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/time/OfflineMgr.h"
#include "game/model/bus/Send.h"
#include "game/model/store/SettingsMgr.h"
#include "game/view/effects/SoundCues.h"
#include "game/view/framework/SoundMgr.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/model/ads/InterstitialMgr.h"
#include "game/view/camera/CameraMgr.h"
#include "game/model/guide/GuideMgr.h"
#include "game/model/guide/GuideType.h"
#include "game/view/production/TaskCompleteFeedback.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/workers/CollectMap.h"
#include "game/model/world/WorldInfo.h"  // completes the world manager's owned types
#include "game/boot/LevelMgr.h"
#include "game/model/world/NavRescan.h"
#include "game/view/world/WorldViewHost.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

void Launch::OnSingletonAwake() {
  Log::Info("==================== islet start ====================");
  Log::Info(kVersionLine);
  // Numbers everywhere (tables included) use "." whatever the machine's locale.
  std::locale::global(std::locale::classic());
  Engine::Instance().SetScreenSleepTimeout(-1);
  Engine::Instance().SetVSyncCount(0);
  Node* self = GetNode();
  // Adopt the routine host and sound manager already in the scene rather than duplicating
  // them (a duplicate would remove itself).
  if (!CoDelegator::HasInstance()) self->AddComponent<CoDelegator>();
  if (!SoundMgr::HasInstance()) self->AddComponent<SoundMgr>();
  if (!self->GetComponent<SoundCues>()) self->AddComponent<SoundCues>();
  self->SetPersistent(true);
}

void Launch::Start() {
  if (IsDuplicate()) return;
  CoDelegator::Coroutine(InitClient());
}

Routine Launch::InitClient() {
  RefDataMgr::Instance().InitBasic();
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  RoutineHandle tables = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
  co_await WaitFor{tables};
  RoutineHandle logic = CoDelegator::Coroutine(InitLogic());
  co_await WaitFor{logic};
  GameStateMgr::Instance().SwitchState(GameState::Main);
  booted_ = true;
  Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::ClickCreateButton));
}

Routine Launch::InitLogic() {
  // The fixed order: later managers rely on the earlier ones being initialised, and every
  // window that answers a manager is wired before the managers start.
  ViewWiring::Instance().Init();
  ObjectPool::Instance().Init();
  GradeMgr::Instance().Init();
  CurrencyMgr::Instance().Init();
  SettingsMgr::Instance().Init();
  GuideMgr::Instance().Init();
  GameEventsMgr::Instance().Init();
  CollectMap::InitMaterialHeavyDic();
  OfflineMgr::Instance().Init();
  ADRewardMgr::Instance().Init();
  InterstitialMgr::Instance().Init();
  TaskCompleteFeedback::Instance().Init();
  // The world's scene answers the construction site's messages just before the world's rules.
  WorldMgr::Instance().SetViewPort(std::make_unique<WorldViewHost>());
  WorldMgr::Instance().InitMsg();
  CameraMgr::Instance().Init();
  LevelMgr::Instance().Init();  // loads the saved world and its scene
  RefreshNavMesh();
  co_await NextFrame{};
}

void Launch::Update() {
  // Runs from the first frame, before any table or world exists; each manager is a safe
  // no-op until it has something to do.
  WorldMgr::Instance().m_Update();
  ADRewardMgr::Instance().Update();
  InterstitialMgr::Instance().m_Update();
  OfflineMgr::Instance().m_Update();
}

void Launch::LateUpdate() {
  WorldMgr::Instance().m_LateUpdate();
  CameraMgr::Instance().m_LateUpdate();
}

void Launch::OnApplicationFocus(bool focus) { OfflineMgr::Instance().OnPause(!focus); }

void Launch::OnApplicationQuit() { OfflineMgr::Instance().OnPause(true); }

void Launch::RefreshNavMesh() { RescanNavMesh(); }

ISLET_REGISTER_COMPONENT(Launch);

}  // namespace islet
