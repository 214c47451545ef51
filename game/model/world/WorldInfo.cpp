/*
 * Builds one world's areas, workers and managers, loads them through SetData and then runs the
 * tasks and the listed workers each frame. The worker list holds plain pointers: the ordinary
 * workers stay in it from the start, while the hired one joins and leaves. Each worker's load is
 * kept in a slot by index together with a running sum, so that planning questions need no scan;
 * this holds only as long as RecountLoad follows each change. Hiring, recycling and the fill check
 * work together so that a fill starts once no working worker is away from the marker.
 */
#include "game/model/world/WorldInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideType.h"
#include "game/model/production/Forge.h"
#include "game/model/world/FillDig.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/refdata/RefWorld.h"
#include "game/model/workers/AD_CharacterInfo.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/AreaInfo.h"

namespace islet {

// The areas and workers get only their indexes here; SetData hands them this world once everything
// exists.
WorldInfo::WorldInfo(int index)
    : worldIndex(index),
      refWorld(RefWorld::GetRef(0)),
      taskMgr(std::make_unique<islet::TaskMgr>(this)),
      warehouseMgr(std::make_unique<islet::WarehouseMgr>(this)),
      forge(std::make_unique<islet::Forge>(*taskMgr)),
      fillDig(std::make_unique<islet::FillDig>(*this)) {
  int landCount = refWorld ? refWorld->LandCount : 0;
  int characterCount = refWorld ? refWorld->CharacterCount : 0;
  for (int i = 0; i < landCount; ++i) areaInfoList.push_back(std::make_unique<AreaInfo>(i));
  for (int i = 0; i < characterCount; ++i) {
    characters.push_back(std::make_unique<CharacterInfo>(i));
    // The list only points at the workers; `characters` owns them, so taking one out of the list
    // never destroys it.
    characterInfoList.push_back(characters.back().get());
  }
  adCharacterInfo = std::make_unique<islet::AD_CharacterInfo>(characterCount);
  // One slot more than there are ordinary workers: with 5 of them, slots 0 to 4 are theirs and
  // slot 5 is the hired worker's.
  loads.resize(static_cast<size_t>(characterCount) + 1);
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
WorldInfo::~WorldInfo() = default;

void WorldInfo::SetData() {
  for (auto& area : areaInfoList) area->SetData(this);
  taskMgr->SetData();
  for (auto& c : characters) c->SetData(this);
  adCharacterInfo->SetData(this);
  adCharacterInfo->InitOfferMsg();
  warehouseMgr->SetData();
  // Workers still in reserve stay deaf; ShowNewCharacter makes each listen when its turn comes.
  for (CharacterInfo* c : characterInfoList)
    if (c->ActiveState() != CharacterActiveState::None) c->InitMsg();
}

void WorldInfo::m_Update() {
#ifndef NDEBUG
  // A change that skipped RecountLoad would skew every plan after it without a trace.
  if (ScanLoads() != loadSum) {
    Log::Error(fmt::format("world {0}: the kept sums of the workers' loads differ from a scan", worldIndex));
    std::abort();
  }
#endif
  taskMgr->m_Update();
  // By index: a worker's update may hire or recycle the hired worker, which changes the list.
  for (size_t i = 0; i < characterInfoList.size(); ++i) characterInfoList[i]->m_Update();
}

void WorldInfo::UpdateRises(float dt) {
  for (auto& area : areaInfoList) area->UpdateRise(dt);
}

void WorldInfo::CreateADCharacter() {
  // Offered again: deaf until it is hired.
  adCharacterInfo->ClearMsg();
  adCharacterInfo->Init();
}

void WorldInfo::HireAD_Character() {
  CharacterInfo* hired = adCharacterInfo.get();
  // A second entry would update the worker twice a frame and count its load twice in ScanLoads.
  if (std::find(characterInfoList.begin(), characterInfoList.end(), hired) == characterInfoList.end())
    characterInfoList.push_back(hired);
  // Set before the recount, which gives an unlisted hired worker an empty load.
  adListed = true;
  RecountLoad(*hired);
  // It was away when the list last took a new backpack size.
  hired->RefreshBackpackLimit();
  // A worker joining a fill under way must reach the marker too, or the fill never starts.
  if (taskMgr->IsInFillIsland()) {
    hired->SetFillIsland();
    CheckToFillIsland();
  }
}

void WorldInfo::RecycleADCharacter() {
  adCharacterInfo->ClearMsg();
  auto it = std::find(characterInfoList.begin(), characterInfoList.end(), adCharacterInfo.get());
  if (it != characterInfoList.end()) characterInfoList.erase(it);
  // With the flag down, the recount empties the worker's slot, so the kept sum matches a scan of
  // the shortened list again.
  adListed = false;
  RecountLoad(*adCharacterInfo);
  adCharacterInfo->Clear();
  // The others may all be waiting at the marker for the one who just left.
  if (taskMgr->IsInFillIsland()) CheckToFillIsland();
}

AreaInfo* WorldInfo::GetAreaInfo(int index) const {
  if (index < 0 || index >= static_cast<int>(areaInfoList.size())) {
    Log::Error(fmt::format("world {0} has no area {1} (it has {2})", worldIndex, index, areaInfoList.size()));
    return nullptr;
  }
  return areaInfoList[static_cast<size_t>(index)].get();
}

int WorldInfo::GetUnlockAreaCount() const {
  return static_cast<int>(std::count_if(areaInfoList.begin(), areaInfoList.end(),
                                        [](auto& a) { return a->IsUnlock(); }));
}

int WorldInfo::GetActiveCharacterCount() const {
  return static_cast<int>(std::count_if(characterInfoList.begin(), characterInfoList.end(), [](CharacterInfo* c) {
    return c->ActiveState() != CharacterActiveState::None && c->CharacterType() == CharacterType::Normal;
  }));
}

CharacterInfo* WorldInfo::GetNextReserveCharacter() const {
  for (CharacterInfo* c : characterInfoList)
    if (c->ActiveState() == CharacterActiveState::None && c->CharacterType() == CharacterType::Normal) return c;
  return nullptr;
}

bool WorldInfo::HasWaitRescued() const {
  return std::any_of(characterInfoList.begin(), characterInfoList.end(),
                     [](CharacterInfo* c) { return c->ActiveState() == CharacterActiveState::WaitRescued; });
}

void WorldInfo::ShowNewCharacter() {
  CharacterInfo* c = GetNextReserveCharacter();
  if (!c) return;
  // Listening starts before the message and the state change, so the worker is ready for what they
  // set off. Leaving the None state is also what makes the next call pick the next worker.
  c->InitMsg();
  Send::SendMsg(SendType::CreateCharacter, MakeObjs(c));
  c->ToWaitRescue();
  Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::ClickRescue));
}

// Only workers in action can hold the fill back; one waiting to be rescued does not. With three in
// action and two at the marker nothing is posted, so the check must run again when the third
// arrives. With none in action the message goes out at once.
void WorldInfo::CheckToFillIsland() {
  for (CharacterInfo* c : characterInfoList)
    if (c->ActiveState() == CharacterActiveState::InAction && c->State() != CharacterState::WaitFillIsland) return;
  Send::SendMsg(SendType::StartFillIsland);
}

int WorldInfo::GetCarryingMaterialCount(MaterialType type, bool isForTask) const {
  // The purpose narrows only the carried part; both reservations count whatever it is. With 3
  // carried for a task, 2 reserved on nodes and 1 at the warehouses, the answer is 6.
  return loadSum.Carrying(type, isForTask) + IslandReserveCount(type) + warehouseMgr->GetReserveCount(type);
}

int WorldInfo::GetOthersOnFoodRound(const CharacterInfo& worker) const {
  size_t i = static_cast<size_t>(worker.Index());
  // The worker's own share comes off the sum: 3 on a food round, this worker among them, gives 2.
  return loadSum.onFoodRound - (i < loads.size() ? loads[i].onFoodRound : 0);
}

void WorldInfo::RecountLoad(const CharacterInfo& worker) {
  size_t i = static_cast<size_t>(worker.Index());
  // The cast turns a negative index into a huge one, so this one test covers both ends.
  if (i >= loads.size()) return;
  bool listed = worker.CharacterType() != CharacterType::AD || adListed;
  // The old share must leave the sum before its slot is overwritten. With a steel sum of 5 and a
  // worker going from 1 to 0, it runs 5 - 1 + 0 = 4, without reading the others.
  loadSum -= loads[i];
  loads[i] = listed ? WorkerLoad::Of(worker) : WorkerLoad{};
  loadSum += loads[i];
}

WorkerLoad WorldInfo::ScanLoads() const {
  WorkerLoad sum;
  // The hired worker is in the list only while hired, which `adListed` mirrors for RecountLoad;
  // the two must change together or the sums part.
  for (CharacterInfo* c : characterInfoList) sum += WorkerLoad::Of(*c);
  return sum;
}

void WorldInfo::RefreshCharacterBackpackLimit() {
  for (CharacterInfo* c : characterInfoList) c->RefreshBackpackLimit();
}

// World 2 gives "World2"; GetSaveKey appends its key directly, with no separator.
std::string WorldInfo::GetSaveBaseKey() const { return "World" + std::to_string(worldIndex); }

}  // namespace islet
