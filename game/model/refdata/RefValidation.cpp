/*
 * Checks the loaded tables against each other and against rules the game depends on, collecting
 * one text per broken rule. Validate runs a fresh Checker, whose Run goes from load reports and
 * single values to ids, names and per-task rules. The checks share the errors list through Fail
 * and read the row caches directly, so the tables must be loaded first. The simulation in
 * CheckReachable comes last and runs only when nothing else has failed.
 */
#include "game/model/refdata/RefValidation.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/model/refdata/RefBackpack.h"
#include "game/model/refdata/RefDataMgr.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefWarehouse.h"
#include "game/model/refdata/RefWorld.h"
#include "game/model/workers/CollectMap.h"

namespace islet::refdata {
namespace {

constexpr int kFirstCreateId = 100;
constexpr int kLastCreateId = 198;  // build icons run M00..M98; M99 stands for land
constexpr int kFirstLevelUpId = 200;
constexpr int kMaxLandCount = 9;    // area templates are named T01..T09
constexpr int kMaxCostKinds = 4;    // the build window shows at most four costs
// Beyond these a number is a slip of the keyboard, not a design: no island holds that much,
// and no scene has room for that many workers.
constexpr int kMaxAmount = 100000;
constexpr int kMaxCharacters = 50;

// One condition of a precondition group.
struct Condition {
  // None is a condition that holds from the start. Land-2 becomes {Land, 2, 0} and 101-3 becomes
  // {Task, 101, 3}.
  enum Kind { None, Land, Task } kind = None;
  int a = 0;  // area index or TaskId
  int b = 0;  // level (task conditions)
};

class Checker {
 public:
  std::vector<std::string> errors;

  template <class... Args>
  void Fail(fmt::format_string<Args...> format, Args&&... args) {
    errors.push_back("refdata: " + fmt::format(format, std::forward<Args>(args)...));
    Log::Error(errors.back());
  }

  // A failed check does not stop the ones after it. Without a row 0, world is null and the
  // comparisons that need it are left out.
  void Run() {
    CheckReports();
    const RefWorld* world = RefWorld::cacheMap().Find(0);
    if (!world) {
      Fail("world table has no row 0");
    } else {
      if (world->LandCount < 1 || world->LandCount > kMaxLandCount)
        Fail("world row 0 LandCount {} is outside 1..{}", world->LandCount, kMaxLandCount);
      if (world->CharacterCount < 1 || world->CharacterCount > kMaxCharacters)
        Fail("world.txt row 0 column CharacterCount: {} is outside 1..{}", world->CharacterCount, kMaxCharacters);
    }
    CheckLimitRows();
    CheckAmounts();
    CheckTaskIds();
    CheckNamedTasks(world);
    for (auto& [id, task] : RefTask::cacheMap()) {
      if (task.TaskType == TaskType::CreateTask)
        CheckCreateTask(task, world);
      else
        CheckLevelUpTask(task);
    }
    // The simulation parses numbers and looks up task ids without testing the results, so it may
    // run only on conditions the checks above have accepted.
    if (world && errors.empty()) CheckReachable(*world);
  }

 private:
  // Reports at most one failure per table: a missing table hides failed rows, and failed rows hide
  // logged problems. LoadAllNow writes no reports, so after it alone this adds nothing.
  void CheckReports() {
    for (auto& report : RefDataMgr::Instance().Reports()) {
      if (report.missing)
        Fail("table {} is missing", report.name);
      else if (report.failedRows > 0)
        Fail("table {} has {} rows that failed", report.name, report.failedRows);
      else if (!report.problems.empty())
        Fail("table {} logged {} problems while loading", report.name, report.problems.size());
    }
  }

  void CheckLimitRows() {
    for (MaterialType m : CollectMap::AllMaterial) {
      if (!RefBackpack::cacheMap().Contains(m)) Fail("backpack table has no {} row", EnumName(m));
      if (m == MaterialType::Steel) continue;  // steel has no warehouse
      // With BaseLimit 50 and LimitMul 60, level 0 would give -10 and the row is refused; 50 and
      // 50 give 0 and pass.
      const RefWarehouse* row = RefWarehouse::cacheMap().Find(m);
      if (!row) {
        Fail("warehouse table has no {} row", EnumName(m));
        continue;
      }
      // The first unlock computes the limit once at level 0: BaseLimit - LimitMul.
      if (row->BaseLimit <= 0 || row->BaseLimit < row->LimitMul)
        Fail("warehouse {} needs BaseLimit > 0 and BaseLimit >= LimitMul ({} / {})", EnumName(m), row->BaseLimit,
             row->LimitMul);
    }
  }

  // Every cost and limit a designer types: never negative, never absurd.
  void CheckAmount(const char* table, const std::string& row, const char* column, int value, const char* what) {
    // Zero and 100000 pass; -1 and 100001 fail.
    if (value < 0 || value > kMaxAmount)
      Fail("{} row {} column {}: {} is {} ({})", table, row, column, value,
           value < 0 ? "negative" : fmt::format("above {}", kMaxAmount), what);
  }

  void CheckAmounts() {
    for (auto& [id, task] : RefTask::cacheMap()) {
      const std::pair<const char*, const std::vector<int>*> costs[] = {
          {"Wood", &task.Wood}, {"Stone", &task.Stone}, {"Food", &task.Food}, {"Copper", &task.Copper},
          {"Steel", &task.Steel}};
      // Walks the full length of the list, so surplus values that RefTask ignores are
      // range-checked too.
      for (auto& [column, values] : costs)
        for (size_t level = 0; level < values->size(); ++level)
          CheckAmount("task.txt", std::to_string(id), column, (*values)[level],
                      fmt::format("the cost of level {}", level).c_str());
    }
    for (auto& [m, row] : RefWarehouse::cacheMap()) {
      CheckAmount("warehouse.txt", EnumName(m), "BaseLimit", row.BaseLimit, "the limit");
      CheckAmount("warehouse.txt", EnumName(m), "LimitMul", row.LimitMul, "the limit step");
    }
    for (auto& [m, row] : RefBackpack::cacheMap()) {
      CheckAmount("backpack.txt", EnumName(m), "BaseLimit", row.BaseLimit, "the limit");
      CheckAmount("backpack.txt", EnumName(m), "LimitMul", row.LimitMul, "the limit step");
    }
  }

  // Expects consecutive ids within each run of tasks, in the order of the cache. The first
  // level-up task restarts the count at 200, so create ids may stop anywhere up to 198.
  void CheckTaskIds() {
    int expected = kFirstCreateId;
    bool inLevelUps = false;
    for (auto& [id, task] : RefTask::cacheMap()) {
      if (task.TaskType == TaskType::LevelUpTask && !inLevelUps) {
        inLevelUps = true;
        expected = kFirstLevelUpId;
      } else if (task.TaskType == TaskType::CreateTask && inLevelUps) {
        Fail("create task {} comes after the level-up tasks; create tasks come first", id);
        // Leaving expected unchanged keeps a misplaced create task from making the next level-up
        // task look out of sequence.
        continue;
      }
      if (id != expected) Fail("task {} is out of sequence: {} expected here", id, expected);
      // Resumes from the id found, so 100, 101, 103, 104 gives one failure, at 103, and 104
      // passes.
      expected = id + 1;
      if (task.TaskType == TaskType::CreateTask && id > kLastCreateId)
        Fail("create task {} is above {}", id, kLastCreateId);
    }
    const RefTask* first = RefTask::cacheMap().Find(101);
    if (!first || first->TaskType != TaskType::CreateTask) Fail("task 101, the first build, must be a create task");
    // The two Food entries are compared only when both exist; a level-up task with fewer than two
    // levels is reported by CheckLevelUpTask.
    const RefTask* guide = RefTask::cacheMap().Find(kFirstLevelUpId);
    if (!guide || guide->TaskType != TaskType::LevelUpTask)
      Fail("task 200 must be a level-up task");
    else if (guide->Food.size() >= 2 && guide->Food[0] != guide->Food[1])
      Fail("task 200 Food[0] ({}) is the guide's threshold and must equal its first price Food[1] ({})",
           guide->Food[0], guide->Food[1]);
  }

  void CheckNamedTasks(const RefWorld* world) {
    struct Need {
      const char* name;
      TaskType type;
      bool tool;
    };
    // Names are matched exactly, case included, so "Tent" in the table would not satisfy "tent".
    static constexpr Need kNeeds[] = {
        {"Workbench", TaskType::CreateTask, false},
        {"Axe", TaskType::CreateTask, true},
        {"Pickaxe", TaskType::CreateTask, true},
        {"fishing rod", TaskType::CreateTask, true},
        {"Shovel", TaskType::CreateTask, true},
        {"Farm", TaskType::CreateTask, false},
        {"Forging factory", TaskType::CreateTask, false},
        {"Timber warehouse", TaskType::CreateTask, false},
        {"Stone warehouse", TaskType::CreateTask, false},
        {"tent", TaskType::CreateTask, false},
        {"ore warehouse", TaskType::CreateTask, false},
        {"Boat", TaskType::CreateTask, false},
        {"Speed", TaskType::LevelUpTask, false},
        {"Backpack", TaskType::LevelUpTask, false},
        {"Felling time", TaskType::LevelUpTask, false},
        {"Digging time", TaskType::LevelUpTask, false},
        {"Fishing time", TaskType::LevelUpTask, false},
        {"Construction time", TaskType::LevelUpTask, false},
        {"Duration of heat", TaskType::LevelUpTask, false},
    };
    // emplace keeps the first owner, so a name used by 101, 104 and 107 gives two failures, both
    // naming 101. The keys are views into the cached rows, which must stay in place meanwhile.
    std::map<std::string_view, int> owners;
    for (auto& [id, task] : RefTask::cacheMap())
      if (auto [it, fresh] = owners.emplace(task.Name, id); !fresh)
        Fail("task name \"{}\" is used by {} and {}; lookups by name see only the first", task.Name, it->second, id);
    for (auto& need : kNeeds) {
      const RefTask* task = FindByName(need.name);
      if (!task) {
        Fail("no task named \"{}\"", need.name);
        continue;
      }
      if (task->TaskType != need.type) Fail("task \"{}\" must be a {}", need.name, EnumName(need.type));
      if (task->IsTool != need.tool) Fail("task \"{}\" must have IsTool {}", need.name, need.tool ? "True" : "False");
    }
    for (auto& [id, task] : RefTask::cacheMap())
      if (task.IsTool && task.TaskType != TaskType::CreateTask) Fail("task {} is a tool but not a create task", id);

    if (const RefTask* boat = FindByName("Boat"); boat && boat->MaxLevel != 5)
      Fail("\"Boat\" has {} stages; the game ends at the fifth", boat->MaxLevel);
    // Level 3 gives 4 - 3 = 1 copper per steel; level 4 would bring it to 0.
    if (const RefTask* forge = FindByName("Forging factory"); forge && forge->MaxLevel > 3)
      Fail("\"Forging factory\" MaxLevel {} is above 3 (copper per steel is 4 - level)", forge->MaxLevel);
    if (!world) return;
    // Nine areas need a shovel that reaches level 8, the level CheckReachable asks for when
    // filling toward the last one.
    if (const RefTask* shovel = FindByName("Shovel"); shovel && shovel->MaxLevel < world->LandCount - 1)
      Fail("\"Shovel\" MaxLevel {} cannot fill {} areas", shovel->MaxLevel, world->LandCount - 1);
    if (const RefTask* tent = FindByName("tent")) {
      // Every completion of the tent brings the next worker to be rescued.
      if (tent->MaxLevel < 1 || tent->MaxLevel > world->CharacterCount - 1)
        Fail("\"tent\" MaxLevel {} must be within 1..{} (one rescue per completion)", tent->MaxLevel,
             world->CharacterCount - 1);
      const RefWarehouse* food = RefWarehouse::cacheMap().Find(MaterialType::Food);
      // The top limit follows the RefLimitRow formula: base 50, step 20 and four tent levels give
      // 50 + 20 x 3 = 110.
      if (food) CheckPricesFit(food->BaseLimit + food->LimitMul * (tent->MaxLevel - 1));
    }
  }

  // Level-up prices are paid from the tent; a price above its largest limit can never be paid.
  void CheckPricesFit(int foodLimit) {
    for (auto& [id, task] : RefTask::cacheMap()) {
      if (task.TaskType != TaskType::LevelUpTask) continue;
      // Starts at 1 because entry 0 of a level-up task is not checked as a price; in task 200 it
      // is the guide's threshold.
      for (int level = 1; level < task.MaxLevel; ++level)
        if (task.Food[level] > foodLimit)
          Fail("task {} level {} costs {} Food, above the tent's largest limit {}", id, level, task.Food[level],
               foodLimit);
    }
  }

  void CheckLevelUpTask(const RefTask& task) {
    // Levels past these give nothing more: the time or speed has reached its bound.
    static const std::map<std::string_view, int> kUsefulLevels = {
        {"Construction time", 17}, {"Felling time", 9},      {"Digging time", 9},
        {"Fishing time", 21},      {"Duration of heat", 10}, {"Speed", 23},
    };
    // Prices are read from index 1 to MaxLevel - 1, so MaxLevel 4 means three purchases and
    // MaxLevel 1 means none.
    if (task.MaxLevel < 2) Fail("level-up task {} has MaxLevel {}, so nothing to buy", task.TaskId, task.MaxLevel);
    // A name without an entry, such as Backpack, has no upper bound here. Speed passes at 23 and
    // fails at 24.
    if (auto it = kUsefulLevels.find(task.Name); it != kUsefulLevels.end() && task.MaxLevel > it->second)
      Fail("\"{}\" MaxLevel {} is past its last useful level {}", task.Name, task.MaxLevel, it->second);
    for (int level = 1; level < task.MaxLevel; ++level)
      if (task.Food[level] <= 0) Fail("level-up task {} level {} has no Food price", task.TaskId, level);
  }

  // Reads one condition and reports its mistakes. The result is empty only when the text cannot be
  // read or names no task; a number out of range is reported, yet the condition is still returned.
  std::optional<Condition> ParseCondition(std::string_view text, const RefTask& task, int level,
                                          const RefWorld* world) {
    if (text == "None") return Condition{};
    size_t dash = text.find('-');
    auto second = dash == std::string_view::npos ? std::nullopt : ParseInt(text.substr(dash + 1));
    if (!second) {
      Fail("task {} level {}: condition \"{}\" is not None, Land-n or TaskId-level", task.TaskId, level, text);
      return std::nullopt;
    }
    std::string_view first = text.substr(0, dash);
    if (first == "Land") {
      // Areas count from 0: with LandCount 5, Land-4 is the last one accepted. Without a world row
      // the upper bound is not tested.
      if (*second < 0 || (world && *second >= world->LandCount))
        Fail("task {} level {}: area {} does not exist", task.TaskId, level, *second);
      return Condition{Condition::Land, *second, 0};
    }
    auto id = ParseInt(first);
    const RefTask* other = id ? RefTask::cacheMap().Find(*id) : nullptr;
    if (!other) {
      Fail("task {} level {}: condition \"{}\" names no task", task.TaskId, level, text);
      return std::nullopt;
    }
    if (*second < 1 || *second > other->MaxLevel)
      Fail("task {} level {}: task {} has no level {}", task.TaskId, level, *id, *second);
    return Condition{Condition::Task, *id, *second};
  }

  void CheckCreateTask(const RefTask& task, const RefWorld* world) {
    if (task.MaxLevel < 1) Fail("create task {} has no level (empty Wood)", task.TaskId);
    auto groups = SplitGroups(task.Precondition);
    // Surplus groups are accepted. An empty Precondition yields no groups at all, so a level
    // without conditions still needs None written out.
    if (static_cast<int>(groups.size()) < task.MaxLevel)
      Fail("create task {} has {} precondition groups for {} levels", task.TaskId, groups.size(), task.MaxLevel);
    const RefTask* forge = FindByName("Forging factory");
    for (int level = 0; level < task.MaxLevel; ++level) {
      int kinds = 0;
      // The map holds zeros too, so its size would say five even for a level that costs only Wood;
      // amounts above 0 are counted instead.
      for (auto& [m, n] : task.MaterialDicList[level]) kinds += n > 0 ? 1 : 0;
      if (kinds == 0) Fail("create task {} level {} costs nothing", task.TaskId, level);
      if (kinds > kMaxCostKinds) Fail("create task {} level {} needs {} kinds of material", task.TaskId, level, kinds);
      // The shortage was reported above; such a level gets its cost checks but has no conditions
      // to read.
      if (level >= static_cast<int>(groups.size())) continue;
      // Starts afresh per level: a Forging factory condition on level 0 does not cover a Steel
      // cost on level 1.
      bool forgeBuilt = false;
      for (auto& cond : groups[level]) {
        auto c = ParseCondition(cond, task, level, world);
        if (c && forge && c->kind == Condition::Task && c->a == forge->TaskId && c->b >= 1) forgeBuilt = true;
      }
      if (task.Steel[level] > 0 && !forgeBuilt)
        Fail("create task {} level {} needs Steel but does not require \"Forging factory\"", task.TaskId, level);
    }
  }

  // Plays the progression with every condition taken literally: tasks rise a level whenever
  // their group is met, the next area is filled whenever the shovel allows it. Whatever stays
  // below its maximum can never be reached in play.
  void CheckReachable(const RefWorld& world) {
    // Level-up tasks are bought with Food whenever the player likes: take them as bought out.
    std::map<int, int> levels;
    // Entering level-up tasks at their maximum makes conditions on them hold at once, and the loop
    // below then passes them over.
    for (auto& [id, task] : RefTask::cacheMap())
      levels[id] = task.TaskType == TaskType::CreateTask ? 0 : task.MaxLevel;
    const RefTask* shovel = FindByName("Shovel");
    // One area is open at the start, so Land-0 holds at once and Land-1 has to wait for the
    // shovel.
    int lands = 1;
    // Repeats until a pass changes nothing. Levels and lands only rise and are capped, so the loop
    // ends; a condition once met stays met, so the visiting order cannot change the outcome.
    for (bool changed = true; changed;) {
      changed = false;
      // A pass lifts a task by one level at most. If 100 needs None and 101 needs 100-1, the first
      // pass raises both, because the map runs by ascending id.
      for (auto& [id, level] : levels) {
        const RefTask& task = *RefTask::cacheMap().Find(id);
        if (level >= task.MaxLevel || !GroupMet(task, level, levels, lands)) continue;
        ++level;
        changed = true;
      }
      // Filling toward area k needs the shovel at level k or above.
      if (shovel && lands < world.LandCount && levels[shovel->TaskId] >= lands) {
        ++lands;
        changed = true;
      }
    }
    if (lands < world.LandCount) Fail("only {} of {} areas can be unlocked", lands, world.LandCount);
    for (auto& [id, level] : levels) {
      const RefTask& task = *RefTask::cacheMap().Find(id);
      if (level < task.MaxLevel)
        Fail("task {} \"{}\" cannot rise past level {} of {}: its conditions are never met", id, task.Name, level,
             task.MaxLevel);
    }
  }

  // Tells whether the group for going from level to level + 1 holds in full; one unmet condition
  // is enough to refuse it.
  bool GroupMet(const RefTask& task, int level, const std::map<int, int>& levels, int lands) {
    auto groups = SplitGroups(task.Precondition);
    for (auto& text : groups[level]) {
      if (text == "None") continue;
      size_t dash = text.find('-');
      int value = *ParseInt(std::string_view(text).substr(dash + 1));
      if (text.compare(0, dash, "Land") == 0) {
        // Areas 0 to lands - 1 are open: with lands 2, Land-1 holds and Land-2 does not.
        if (value >= lands) return false;
      } else if (levels.at(*ParseInt(std::string_view(text).substr(0, dash))) < value) {
        return false;
      }
    }
    return true;
  }

  // Returns the first row with exactly that name, or null. The pointer refers to the cached row
  // itself, not a copy.
  const RefTask* FindByName(std::string_view name) {
    for (auto& [id, task] : RefTask::cacheMap())
      if (task.Name == name) return &task;
    return nullptr;
  }

  // "[a+b]_[c]" -> {{a, b}, {c}}.
  static std::vector<std::vector<std::string>> SplitGroups(std::string_view text) {
    // For example, [None]_[100-1+Land-1] gives {{None}, {100-1, Land-1}}. Brackets are dropped
    // wherever they stand; the separators are _ and +.
    std::vector<std::vector<std::string>> groups;
    if (text.empty()) return groups;
    // A group opens with one empty string for the characters to be appended to. A trailing _
    // therefore leaves a group with an empty condition, which ParseCondition does not accept.
    groups.emplace_back().emplace_back();
    for (char c : text) {
      if (c == '[' || c == ']') continue;
      if (c == '_')
        groups.emplace_back().emplace_back();
      else if (c == '+')
        groups.back().emplace_back();
      else
        groups.back().back() += c;
    }
    return groups;
  }
};

}  // namespace

std::vector<std::string> Validate() {
  Checker checker;
  checker.Run();
  // A member is not moved implicitly on return, so std::move saves copying the list.
  return std::move(checker.errors);
}

}  // namespace islet::refdata
