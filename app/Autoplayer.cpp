#include "app/Autoplayer.h"

#include "app/AutoplayerWindows.h"
#include "app/SimPlayer.h"
#include "engine/services/AdService.h"
#include "game/boot/GameStateMgr.h"
#include "engine/core/Node.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/ui/BaseWindow.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet::app {
namespace {

constexpr const char* kMain = "MainWindow";
constexpr const char* kBuild = "FacilityWindow";
constexpr const char* kUpgrade = "LevelUpWindow";
constexpr const char* kFill = "ReclamationWindow";
constexpr const char* kAds = "AdsWindow";
constexpr const char* kListClose = "Root/Facility/Top/btnClose";
constexpr const char* kItems = "Root/Scroll View/Viewport/Content/#@";
// Finger ids of the pinch, apart from any a script uses, and how far each finger starts from
// the middle of the screen (and then moves out again), in pixels.
constexpr int kPinchFingers[] = {90, 91};
constexpr float kPinchSpread = 60;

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
  waitingSince_ = -1;
  pinchStage_ = 0;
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
  // The cheapest first: more levels for the Food, and none of the upgrades left far behind.
  int food = wh.GetMaterialCount(MaterialType::Food);
  TaskInfo* best = nullptr;
  for (auto& t : world.GetTaskMgr().TaskInfoList())
    if (t->TaskType() == TaskType::LevelUpTask && !t->IsMax() && FoodPrice(*t) <= food &&
        (!best || FoodPrice(*t) < FoodPrice(*best)))
      best = t.get();
  return best;
}

bool Autoplayer::Act(WorldInfo& world, double now) {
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

bool Autoplayer::Pinch() {
  // Two fingers in the middle of the screen spread apart over two actions and lift: one zoom.
  Input& input = Input::Instance();
  const Vector2 middle{input.ScreenWidth() * 0.5f, input.ScreenHeight() * 0.5f};
  const Vector2 apart{kPinchSpread, kPinchSpread};
  switch (pinchStage_++) {
    case 0:
      input.FingerDown(kPinchFingers[0], middle - apart);
      input.FingerDown(kPinchFingers[1], middle + apart);
      break;
    case 1:
      input.FingerMove(kPinchFingers[0], middle - apart * 2);
      input.FingerMove(kPinchFingers[1], middle + apart * 2);
      break;
    default:
      input.FingerUp(kPinchFingers[0]);
      input.FingerUp(kPinchFingers[1]);
      pinchStage_ = 0;
      break;
  }
  return true;
}

bool Autoplayer::OnHud(WorldInfo& world, double now) {
  // The zoom step of the tutorial asks for a pinch; a gesture once begun is finished.
  if (pinchStage_ > 0 || GuideMgr::Instance().IsCurGuide(GuideType::CameraScale)) return Pinch();
  auto& workers = world.CharacterInfoList();
  for (size_t i = 0; i < workers.size(); ++i)
    if (workers[i]->ActiveState() == CharacterActiveState::WaitRescued &&
        SimPlayer::TapWorker(static_cast<int>(i)) == TouchResult::Done)
      return true;
  if (now >= nextClaim_ && ClaimTarget(world)) {
    if (Pressed(kMain, "Root/Button/BtnFac/Btn")) return true;
    nextClaim_ = now + kRetryDelay;
  }
  if (buyUpgrades_ && now >= nextUpgrade_ && UpgradeTarget(world)) {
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
