#include "game/model/guide/GuideMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

void GuideMgr::Init() {
  isGuideOver = LocalSave::GetInt(GUIDE_OVER, 0) == 1;
  InitMsg();
}

const Send::Listener<GuideMgr> GuideMgr::kListeners[] = {
    {SendType::StopGuide, &GuideMgr::OnStopGuide},     {SendType::OpenWindow, &GuideMgr::OnOpenWindow},
    {SendType::CheckGuide, &GuideMgr::OnCheckGuide},   {SendType::CloseWindow, &GuideMgr::OnCloseWindow},
    {SendType::CurGuideOver, &GuideMgr::OnCurGuideOver},
};

void GuideMgr::InitMsg() {
  Send::RegisterAll(this, kListeners);
}

void GuideMgr::ClearMsg() {
  Send::UnregisterAll(this, kListeners);
}

bool GuideMgr::IsStep(GuideType type) {
  int v = static_cast<int>(type);
  return v >= 1 && v <= GUIDE_COUNT;
}

void GuideMgr::CheckGuide(GuideType type) {
  if (!IsStep(type)) return;
  if (CheckTheGuideIsOver(type)) return;
  if (isInGuide) {
    // One entry per step: a step posted often (every warehouse change) must not bury the others.
    if (type != curGuideType && std::find(checkGuideList.begin(), checkGuideList.end(), type) == checkGuideList.end())
      checkGuideList.push_back(type);
    return;
  }
  if (!ConditionHolds(type)) return;
  // A paused step that is replaced waits at the front of the queue instead of being lost (its
  // trigger may never come again, like the build button's at boot).
  if (isStop && curGuideType != GuideType::None && curGuideType != type) {
    std::erase(checkGuideList, curGuideType);
    checkGuideList.insert(checkGuideList.begin(), curGuideType);
  }
  std::erase(checkGuideList, type);
  isStop = false;
  curGuideType = type;
  isInGuide = true;
  OpenHand();
  if (!StepWindowOpen()) StopGuide();
}

void GuideMgr::OnCheckGuide(const Objs& objs) {
  if (const GuideType* type = ReadObj<GuideType>(objs, 0)) CheckGuide(*type);
}

bool GuideMgr::ConditionHolds(GuideType type) {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  switch (type) {
    case GuideType::ClickCreateButton:
      return true;
    case GuideType::ClickLevelUpButton: {
      if (!world) return false;
      const RefTask* ref = RefTask::GetRef(kLevelUpPriceTaskId);
      if (!ref || ref->MaterialDicList.empty()) {
        Log::Warning("GuideMgr: task " + std::to_string(kLevelUpPriceTaskId) +
                     " has no price; the upgrade button's step waits");
        return false;
      }
      const int* food = ref->MaterialDicList[0].Find(MaterialType::Food);
      return world->GetWarehouseMgr().GetMaterialCount(MaterialType::Food) >= (food ? *food : 0);
    }
    case GuideType::ClickBuild:
      return CheckTheGuideIsOver(GuideType::ClickCreateButton);
    case GuideType::ClickLevelUp:
      return CheckTheGuideIsOver(GuideType::ClickLevelUpButton);
    case GuideType::ClickDigBrand:
      return world && world->GetTaskMgr().GetShovelInfo() && TaskMgr::LevelOf(world->GetTaskMgr().GetShovelInfo()) == 0;
    case GuideType::ClickRescue:
      return world && world->HasWaitRescued();
    case GuideType::CameraScale:
      return world && world->GetUnlockAreaCount() == 2;
    default:
      return false;
  }
}

void GuideMgr::OnCurGuideOver(const Objs&) {
  isInGuide = false;
  LocalSave::SetInt(curGuideType, curGuideType == GuideType::ClickRescue ? 0 : 1);
  CloseHand();
  // Queued steps are tried in order until one starts: a finished or not yet due entry must not
  // hold back the ones behind it.
  while (!isInGuide && !checkGuideList.empty()) {
    // Taken off before it is tried: starting it may not queue anything (no step runs now).
    GuideType next = checkGuideList.front();
    checkGuideList.erase(checkGuideList.begin());
    CheckGuide(next);
  }
  CheckGuideOver();
}

void GuideMgr::StopGuide() {
  isInGuide = false;
  CloseHand();
  isStop = true;
}

void GuideMgr::ContinueGuide() {
  isInGuide = true;
  OpenHand();
  isStop = false;
}

void GuideMgr::OnOpenWindow(const Objs&) {
  if (!isGuideOver && isInGuide && !StepWindowOpen()) StopGuide();
}

void GuideMgr::OnCloseWindow(const Objs&) {
  if (!isGuideOver && isStop && StepWindowOpen()) ContinueGuide();
}

std::string GuideMgr::GetInWindow(GuideType type) {
  switch (type) {
    case GuideType::ClickBuild:
      return "FacilityWindow";
    case GuideType::ClickLevelUp:
      return "LevelUpWindow";
    default:
      return IsStep(type) ? "MainWindow" : "";
  }
}

bool GuideMgr::StepWindowOpen() const {
  std::string name = GetInWindow();
  return !name.empty() && windowOpen && windowOpen(name);
}

bool GuideMgr::CheckTheGuideIsOver(GuideType type) { return LocalSave::GetInt(type, 0) == 1; }

void GuideMgr::CheckGuideOver() {
  bool all = true;
  for (int i = 1; i <= GUIDE_COUNT; ++i) all = all && CheckTheGuideIsOver(static_cast<GuideType>(i));
  isGuideOver = all;
  LocalSave::SetInt(GUIDE_OVER, all ? 1 : 0);
}

void GuideMgr::SetGuideOver() {
  for (int i = 1; i <= GUIDE_COUNT; ++i) {
    auto type = static_cast<GuideType>(i);
    LocalSave::SetInt(type, type == GuideType::ClickRescue ? 0 : 1);
  }
  LocalSave::SetInt(GUIDE_OVER, 0);
  isGuideOver = false;
  // The old world's step ends with it: nothing runs, waits or shows its hand in the new one.
  isInGuide = false;
  isStop = false;
  curGuideType = GuideType::None;
  checkGuideList.clear();
  CloseHand();
}

void GuideMgr::OpenHand() { Send::SendMsg(SendType::GuideHandShow); }

void GuideMgr::CloseHand() { Send::SendMsg(SendType::GuideHandHide); }

}  // namespace islet
