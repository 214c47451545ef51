#include "app/Autoplayer.h"

#include "app/AutoplayerWindows.h"
#include "app/SimPlayer.h"
#include "engine/services/AdService.h"
#include "game/framework/GameStateMgr.h"
#include "engine/core/Node.h"
#include "game/ui/BaseWindow.h"
#include "game/production/TaskMgr.h"
#include "game/production/WarehouseMgr.h"
#include "game/ui/WindowMgr.h"
#include "game/workers/CharacterInfo.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldMgr.h"

namespace islet::app {
namespace {

constexpr const char* kMain = "MainWindow";
constexpr const char* kBuild = "FacilityWindow";
constexpr const char* kUpgrade = "LevelUpWindow";
constexpr const char* kFill = "ReclamationWindow";
constexpr const char* kAds = "AdsWindow";
constexpr const char* kListClose = "Root/Facility/Top/btnClose";
constexpr const char* kItems = "Root/Scroll View/Viewport/Content/#@";

bool Pressed(const char* window, const std::string& path) { return SimPlayer::Click(window, path) == TouchResult::Done; }

int FoodPrice(const TaskInfo& task) {
  const int* n = task.MaxNeedMaterialDic().Find(MaterialType::Food);
  return n ? *n : 0;
}

// Windows the autoplayer never closes: the HUD, the loading screen and the tip (which close by
// themselves), the tutorial, and the end screen, whose button erases the game.
bool LeftOpen(const std::string& name) {
  static const char* const kLeft[] = {"MainWindow",  "NumericalWindow", "VeskMsgTipWindow", "LoadingWindow",
                                      "GuideWindow", "GameOverWindow",  "SwitchWindow"};
  for (const char* n : kLeft)
    if (name == n) return true;
  return false;
}

// Closes the latest open window in the way (not one of the lists, which are handled with their
// purpose) through its close button. False when there is none to close.
bool CloseOneInTheWay() {
  auto& open = WindowMgr::Instance().OpenList();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (LeftOpen(*it) || *it == kBuild || *it == kUpgrade || *it == kFill || *it == kAds) continue;
    BaseWindow* win = WindowMgr::Instance().GetWindow(*it);
    Node* close = win ? SimPlayer::FindByName(win->GetNode(), "btnClose") : nullptr;
    if (close && SimPlayer::ClickNode(close) == TouchResult::Done) return true;
  }
  return false;
}

}  // namespace

void Autoplayer::Reset() {
  nextAct_ = nextClaim_ = nextUpgrade_ = nextFill_ = 0;
  emptySince_ = -1;
  waitingSince_ = -1;
}

void Autoplayer::Tick(double now) {
  if (now < nextAct_) return;
  nextAct_ = now + kActInterval;
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  bool acted = world && Act(*world, now);
  if (acted || !GameWaitsOnPlayer())
    waitingSince_ = -1;
  else if (waitingSince_ < 0)
    waitingSince_ = now;
}

bool Autoplayer::GameWaitsOnPlayer() const {
  if (GameStateMgr::Instance().CurState() != GameState::Main) return false;
  WindowMgr& windows = WindowMgr::Instance();
  if (windows.IsOpen(kMain) || windows.IsOpen("LoadingWindow") || windows.IsOpen("SwitchWindow")) return false;
  // The end screen is left to the script unless the autoplayer was asked to restart.
  return restartAtEnd_ || !windows.IsOpen("GameOverWindow");
}

TaskInfo* Autoplayer::ClaimTarget(WorldInfo& world) {
  TaskMgr& tasks = world.GetTaskMgr();
  if (tasks.CurTask() || tasks.IsInFillIsland()) return nullptr;
  for (auto& t : tasks.TaskInfoList())
    if (TaskMgr::IsClaimable(*t)) return t.get();
  return nullptr;
}

TaskInfo* Autoplayer::UpgradeTarget(WorldInfo& world) {
  WarehouseMgr& wh = world.GetWarehouseMgr();
  if (!wh.WarehouseIsUnlock(MaterialType::Food)) return nullptr;
  int food = wh.GetMaterialCount(MaterialType::Food);
  for (auto& t : world.GetTaskMgr().TaskInfoList())
    if (t->TaskType() == TaskType::LevelUpTask && !t->IsMax() && FoodPrice(*t) <= food) return t.get();
  return nullptr;
}

bool Autoplayer::SavingForUpgrade(WorldInfo& world, double now) const {
  WarehouseMgr& wh = world.GetWarehouseMgr();
  if (!wh.WarehouseIsUnlock(MaterialType::Food) || now - emptySince_ >= kSaveForUpgrade) return false;
  int cheapest = -1;
  for (auto& t : world.GetTaskMgr().TaskInfoList())
    if (t->TaskType() == TaskType::LevelUpTask && !t->IsMax() && (cheapest < 0 || FoodPrice(*t) < cheapest))
      cheapest = FoodPrice(*t);
  return cheapest > wh.GetMaterialCount(MaterialType::Food) && cheapest <= wh.GetMaterialMaxCount(MaterialType::Food);
}

bool Autoplayer::Act(WorldInfo& world, double now) {
  if (world.GetTaskMgr().CurTask())
    emptySince_ = -1;
  else if (emptySince_ < 0)
    emptySince_ = now;
  WindowMgr& windows = WindowMgr::Instance();
  if (AutoplayerWindows::Handle(takeOffers_, restartAtEnd_) != WindowTurn::None) return true;
  if (CloseOneInTheWay()) return true;
  if (windows.IsOpen(kBuild)) return InBuildList(world, now);
  if (windows.IsOpen(kUpgrade)) return InUpgradeList(world, now);
  if (windows.IsOpen(kFill)) return InFillWindow();
  if (windows.IsOpen(kMain)) return OnHud(world, now) || (takeOffers_ && AutoplayerWindows::TakeHudOffer());
  return false;
}

bool Autoplayer::InBuildList(WorldInfo& world, double now) {
  if (TaskInfo* t = ClaimTarget(world)) {
    if (Pressed(kBuild, kItems + t->Name() + "/Root/build button")) return true;
    nextClaim_ = now + kRetryDelay;
  }
  return Pressed(kBuild, kListClose);
}

bool Autoplayer::InUpgradeList(WorldInfo& world, double now) {
  if (TaskInfo* t = UpgradeTarget(world)) {
    if (Pressed(kUpgrade, kItems + t->Name() + "/build button")) return true;
    nextUpgrade_ = now + kRetryDelay;
  }
  return Pressed(kUpgrade, kListClose);
}

bool Autoplayer::InFillWindow() {
  if (Pressed(kFill, "Root/BG/BtnUnlock")) return true;
  return Pressed(kFill, "Root/BG/btnClose");
}

bool Autoplayer::OnHud(WorldInfo& world, double now) {
  auto& workers = world.CharacterInfoList();
  for (size_t i = 0; i < workers.size(); ++i)
    if (workers[i]->ActiveState() == CharacterActiveState::WaitRescued &&
        SimPlayer::TapWorker(static_cast<int>(i)) == TouchResult::Done)
      return true;
  if (now >= nextClaim_ && ClaimTarget(world) && !SavingForUpgrade(world, now)) {
    if (Pressed(kMain, "Root/Button/BtnFac/Btn")) return true;
    nextClaim_ = now + kRetryDelay;
  }
  if (now >= nextUpgrade_ && UpgradeTarget(world)) {
    if (Pressed(kMain, "Root/Button/BtnCar/Btn")) return true;
    nextUpgrade_ = now + kRetryDelay;
  }
  if (now >= nextFill_) {
    if (Pressed(kMain, "Root/BtnReclamation")) return true;
    nextFill_ = now + kRetryDelay;
  }
  return false;
}

}  // namespace islet::app
