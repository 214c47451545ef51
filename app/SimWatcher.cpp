/*
 * Reports game changes as text lines through the emit callback. Attach subscribes to state and
 * window switches, which are emitted as they happen; Poll finds the rest by comparing the game
 * with the values stored at the last call and then storing the new ones. When the world pointer
 * changes, Prime records the new world as the baseline and nothing about it is emitted in that
 * poll.
 */
#include "app/SimWatcher.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/SimState.h"
#include "engine/core/EnumNames.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/boot/GameStateMgr.h"
#include "game/model/production/TaskMgr.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet::app {

void SimWatcher::Attach() {
  // Forgetting the world makes the next Poll prime afresh, even if a new world has the address of
  // the old one.
  world_ = nullptr;
  tip_.clear();
  // Both listeners capture `this`, so the watcher must live as long as they can be called.
  GameStateMgr::Instance().AddSwitchListener([this](GameState, GameState now) { emit_("state " + EnumName(now)); });
  WindowMgr::Instance().AddWindowListener([this](const std::string& name, bool opened) {
    emit_("window " + name + (opened ? " opened" : " closed"));
  });
}

void SimWatcher::Prime(WorldInfo* world) {
  world_ = world;
  tasks_.clear();
  workers_.clear();
  areas_.clear();
  filling_ = world && world->GetTaskMgr().IsInFillIsland();
  if (!world) return;
  for (auto& t : world->GetTaskMgr().TaskInfoList()) tasks_.push_back({static_cast<int>(t->State()), t->Level()});
  for (CharacterInfo* c : world->CharacterInfoList()) workers_.push_back(static_cast<int>(c->ActiveState()));
  for (auto& a : world->AreaInfoList()) areas_.push_back(a->IsUnlock());
}

void SimWatcher::Poll() {
  std::string tip = ShownTipText();
  // A tip is reported when its text changes. Closing the window empties `tip_`, so the same text
  // shown again is reported again if a poll fell in between.
  if (tip != tip_) {
    if (!tip.empty()) emit_("tip " + tip);
    tip_ = std::move(tip);
  }
  // Runs before the world checks, so offers are followed without a world too.
  PollOffers();

  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (world != world_) return Prime(world);
  if (!world) return;

  // Polled every frame: the counts are taken once (the lists keep their length while the
  // world lives; a new world primes afresh).
  auto& list = world->GetTaskMgr().TaskInfoList();
  // The smaller count keeps the index valid in both the live list and the snapshot.
  const size_t taskCount = std::min(list.size(), tasks_.size());
  for (size_t i = 0; i < taskCount; ++i) {
    const TaskInfo& t = *list[i];
    TaskSnap now{static_cast<int>(t.State()), t.Level()};
    TaskSnap& was = tasks_[i];
    if (now.state == was.state && now.level == was.level) continue;  // nothing to report
    std::string who = fmt::format("task {} {}", t.TaskId(), t.Name());
    if (now.state != was.state && t.State() == TaskState::Doing) emit_(who + " claimed");
    if (now.state != was.state && t.State() == TaskState::Making) emit_(who + " making started");
    // A rise of several levels between two polls gives one line with the final level. State and
    // level are tested separately, so one poll can emit more than one line for a task.
    if (now.level > was.level) {
      if (t.TaskType() == TaskType::LevelUpTask)
        emit_(fmt::format("upgrade {} bought, level {}", t.Name(), now.level));
      else
        emit_(fmt::format("{} completed, level {}", who, now.level));
      if (t.Name() == "Boat") emit_(fmt::format("boat stage {}/{} done", now.level, t.MaxLevel()));
    }
    was = now;
  }

  auto& workers = world->CharacterInfoList();
  // Added workers start as None, so one that is already WaitRescued when it appears is still
  // reported.
  workers_.resize(workers.size(), static_cast<int>(CharacterActiveState::None));
  for (size_t i = 0; i < workers.size(); ++i) {
    auto now = workers[i]->ActiveState();
    if (static_cast<int>(now) == workers_[i]) continue;
    if (now == CharacterActiveState::WaitRescued) emit_(fmt::format("worker {} shown for rescue", i));
    // Only a direct change from WaitRescued to InAction counts as a rescue.
    if (now == CharacterActiveState::InAction && workers_[i] == static_cast<int>(CharacterActiveState::WaitRescued))
      emit_(fmt::format("worker {} rescued", i));
    workers_[i] = static_cast<int>(now);
  }

  bool filling = world->GetTaskMgr().IsInFillIsland();
  // The unlocked count serves as the index of the next area: with areas 0 and 1 unlocked, the line
  // names area 2. This relies on areas unlocking in order.
  if (filling && !filling_) emit_(fmt::format("area {} filling started", world->GetUnlockAreaCount()));
  filling_ = filling;
  auto& areas = world->AreaInfoList();
  const size_t areaCount = std::min(areas.size(), areas_.size());
  for (size_t i = 0; i < areaCount; ++i) {
    if (areas[i]->IsUnlock() && !areas_[i]) emit_(fmt::format("area {} unlocked", i));
    areas_[i] = areas[i]->IsUnlock();
  }
}

// An offer taken is a player's act like a claim: one line when an offer turns InUse.
void SimWatcher::PollOffers() {
  // `offersInUse_` has one slot per entry here, by position, so both must grow together.
  static constexpr ADRewardType kOffers[] = {ADRewardType::Manager, ADRewardType::CarWorker,
                                             ADRewardType::Resources};
  if (!ADRewardMgr::HasInstance()) return;  // before the boot made it; the watcher makes nothing
  for (size_t i = 0; i < std::size(kOffers); ++i) {
    ADRewardInfo* info = ADRewardMgr::Instance().GetInfo(kOffers[i]);
    // A missing info counts as not in use, which clears the slot for the next time.
    bool inUse = info && info->State() == ADRewardState::InUse;
    if (inUse && !offersInUse_[i]) emit_("ad " + EnumName(kOffers[i]) + " offer taken");
    offersInUse_[i] = inUse;
  }
}

}  // namespace islet::app
