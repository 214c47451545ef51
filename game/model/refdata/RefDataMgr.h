#pragma once
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/model/refdata/BaseRefDataMgr.h"

namespace islet {

// Loads the five reference tables at start-up, one after the other (shop, task, world,
// backpack, warehouse), into the row classes' caches, then checks them as a whole. Afterwards
// the game only reads the rows.
class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  void InitBasic() {}
  // The staged load, started on CoDelegator by the boot, which waits for its handle. Logs
  // "RefDataMgr Init Start!!!" and "RefDataMgr Init End!!!". Run it once per game.
  Routine Init();
  // The same five tables loaded at once, in the same order, without the staged routine or the
  // check (for benchmarks and tools that set up a world by hand).
  static void LoadAllNow();

  // What each table's load did, in load order (empty before Init).
  const std::vector<TableReport>& Reports() const { return reports_; }
  // The broken constraints found after the load (see refdata::Validate).
  const std::vector<std::string>& ValidationErrors() const { return validationErrors_; }

 private:
  std::vector<TableReport> reports_;
  std::vector<std::string> validationErrors_;
};

}  // namespace islet
