#include "game/view/effects/SoundCues.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "game/view/framework/SoundMgr.h"
#include "game/model/production/TaskInfo.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {
namespace {

// The sound of one blow of a gathering animation, by what is gathered.
const char* GatherSound(CollectType kind) {
  switch (kind) {
    case CollectType::OneWood:
    case CollectType::WoodTree: return "chop";
    case CollectType::OneStone:
    case CollectType::Mineral: return "pick";
    case CollectType::FoodTree: return "fruit";
    case CollectType::Fish: return "fish";
    case CollectType::Farm: return "farm";
    case CollectType::OneCopper: return "dig";
    case CollectType::Forging: return "forge";
  }
  return nullptr;
}

// The sound of a blow in that animation state, or null for a state without blows.
const char* BlowSound(const std::string& state, const CharacterInfo& c) {
  if (state == "Fell" || state == "Collect" || state == "Fish") return GatherSound(c.CollectState());
  if (state == "Work") return "hammer";
  if (state == "Forging") return "forge";
  if (state == "FillIsland") return "dig";
  return nullptr;
}

// The windows that come and go on their own with the HUD make no sound.
bool SilentWindow(const std::string& name) {
  return name == "MainWindow" || name == "NumericalWindow" || name == "LoadingWindow" || name == "GuideWindow";
}

}  // namespace

const Send::Listener<SoundCues> SoundCues::kListeners[] = {
    {SendType::GetNewTask, &SoundCues::OnClaim},
    {SendType::TaskComplete, &SoundCues::OnTaskComplete},
    {SendType::GradeChange, &SoundCues::OnGradeChange},
    {SendType::RefreshLevelUpView, &SoundCues::OnUpgradeBought},
    {SendType::CharacterToActive, &SoundCues::OnRescue},
    {SendType::AddWarehouseMaterial, &SoundCues::OnDeliver},
    {SendType::RefreshBuildUI, &SoundCues::OnDeliver},
    {SendType::StartFillIsland, &SoundCues::OnStartFill},
    {SendType::UnlockNewIsLand, &SoundCues::OnAreaRise},
    {SendType::ADRewardShow, &SoundCues::OnOfferShow},
    {SendType::AdRewardUse, &SoundCues::OnOfferReward},
};

ISLET_REGISTER_COMPONENT(SoundCues);

void SoundCues::Start() {
  if (registered_) return;
  registered_ = true;
  Send::RegisterAll(this, kListeners);
  // The window manager keeps its listeners for the whole run; this one holds nothing that
  // could go before it.
  WindowMgr::Instance().AddWindowListener(&SoundCues::OnWindow);
  clickToken_ = UiButton::AnyClick().Add([] { SoundMgr::Cue("ui_tap"); });
}

void SoundCues::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  Send::UnregisterAll(this, kListeners);
  UiButton::AnyClick().Remove(clickToken_);
}

void SoundCues::Update() { FollowWorkers(); }

void SoundCues::FollowWorkers() {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return poses_.clear();
  const auto& workers = world->CharacterInfoList();
  poses_.resize(workers.size());
  for (size_t i = 0; i < workers.size(); ++i) {
    const CharacterInfo& c = *workers[i];
    CharacterView* view = CharacterView::Of(c);
    Animator* anim = view ? view->Anim() : nullptr;
    Pose& was = poses_[i];
    if (!anim || c.ActiveState() != CharacterActiveState::InAction) {
      was.state.clear();
      was.time = 0;
      continue;
    }
    // Read in place: a worker keeps its state for many frames, so the name is copied only
    // when it changes.
    const std::string& state = anim->CurrentState();
    const float time = anim->NormalizedTime();
    if (state != was.state) {
      was.state = state;
    } else if (std::floor(time + 0.5f) > std::floor(was.time + 0.5f)) {
      // A blow lands halfway through each pass of the clip.
      if (const char* sound = BlowSound(state, c)) SoundMgr::Cue(sound);
    }
    was.time = time;
  }
}

void SoundCues::OnClaim(const Objs&) { SoundMgr::Cue("claim"); }

void SoundCues::OnTaskComplete(const Objs& objs) {
  auto* task = ReadObj<TaskInfo*>(objs, 0);
  if (!task || !*task) return;
  if ((*task)->Name() == "Boat")
    SoundMgr::Cue("boat_stage");
  else
    SoundMgr::Cue((*task)->TaskType() == TaskType::LevelUpTask ? "level_up" : "complete");
}

void SoundCues::OnGradeChange(const Objs& objs) {
  if (ReadObjOr<int>(objs, 0, 0) > 0) SoundMgr::Cue("level_up");
}

// The upgrade list refreshes after each purchase, and only then.
void SoundCues::OnUpgradeBought(const Objs&) { SoundMgr::Cue("level_up"); }

void SoundCues::OnRescue(const Objs&) { SoundMgr::Cue("rescue"); }

void SoundCues::OnDeliver(const Objs&) { SoundMgr::Cue("deliver"); }

void SoundCues::OnStartFill(const Objs&) { SoundMgr::Cue("fill_dig"); }

void SoundCues::OnAreaRise(const Objs&) { SoundMgr::Cue("area_rise"); }

void SoundCues::OnOfferShow(const Objs& objs) {
  if (ReadObjOr<bool>(objs, 1, false)) SoundMgr::Cue("offer_show");
}

void SoundCues::OnOfferReward(const Objs&) { SoundMgr::Cue("offer_reward"); }

void SoundCues::OnWindow(const std::string& name, bool opened) {
  if (!SoundMgr::HasInstance()) return;
  if (name == "GameOverWindow") {
    SoundMgr::Instance()->PlayMusic(opened ? SoundMgr::kEndMusic : SoundMgr::kPlayMusic, !opened);
    return;
  }
  if (!SilentWindow(name)) SoundMgr::Cue(opened ? "ui_open" : "ui_close");
}

}  // namespace islet
