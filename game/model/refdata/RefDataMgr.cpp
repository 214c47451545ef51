/*
 * Fills the caches of five row classes, then has them validated together. Init gathers one load
 * routine per table, waits for them in turn on CoDelegator and keeps the broken rules that
 * refdata::Validate returns. LoadAllNow fills the same caches directly and leaves the reports and
 * errors untouched.
 */
#include "game/model/refdata/RefDataMgr.h"

#include "game/model/framework/CoDelegator.h"
#include "game/model/refdata/RefBackpack.h"
#include "game/model/refdata/RefShop.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefValidation.h"
#include "game/model/refdata/RefWarehouse.h"
#include "game/model/refdata/RefWorld.h"

namespace islet {

Routine RefDataMgr::Init() {
  Log::Info("RefDataMgr Init Start!!!");
  reports_.clear();
  reports_.reserve(5);
  std::vector<Routine> loads;
  loads.push_back(Co_LoadGeneric(RefShop::cacheMap(), &reports_));
  loads.push_back(Co_LoadGeneric(RefTask::cacheMap(), &reports_));
  loads.push_back(Co_LoadGeneric(RefWorld::cacheMap(), &reports_));
  loads.push_back(Co_LoadGeneric(RefBackpack::cacheMap(), &reports_));
  loads.push_back(Co_LoadGeneric(RefWarehouse::cacheMap(), &reports_));
  for (auto& load : loads) co_await WaitFor{CoDelegator::Coroutine(std::move(load))};
  // Validate reads the reports back through Instance(), so it must follow the last load.
  validationErrors_ = refdata::Validate();
  Log::Info("RefDataMgr Init End!!!");
}

void RefDataMgr::LoadAllNow() {
  LoadGeneric(RefShop::cacheMap());
  LoadGeneric(RefTask::cacheMap());
  LoadGeneric(RefWorld::cacheMap());
  LoadGeneric(RefBackpack::cacheMap());
  LoadGeneric(RefWarehouse::cacheMap());
}

}  // namespace islet
