/*
 * Runs the full table load through RefDataMgr and checks what it leaves behind: per-table reports,
 * filled row caches, log messages and validation errors. A test first settles which content root
 * is in force, the shipped one or the fixture's temporary folder with copies, and then calls
 * RunInit, which ticks frames until the load routine ends. Caches, reports and errors outlive a
 * single load, so loading again within one test needs a registry reset in between. The validation
 * test works that way, breaking one table per pass.
 */
#include "game/model/refdata/RefDataMgr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TablesFixture.h"
#include "game/model/refdata/RefBackpack.h"
#include "game/model/refdata/RefShop.h"
#include "game/model/refdata/RefSign.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefUnits.h"
#include "game/model/refdata/RefValidation.h"
#include "game/model/refdata/RefWarehouse.h"
#include "game/model/refdata/RefWorld.h"

namespace islet {
namespace {

using test::TablesFixture;

class RefDataMgrTest : public TablesFixture {};

TEST_F(RefDataMgrTest, ShippedTablesLoadInOrderWithoutAProblem) {
  // The fixture's SetUp points the content root at an empty temporary folder, so without this call
  // there would be no table to load.
  UseShippedContent();
  // Created before RunInit because the checks below expect the start message to be the very first
  // captured line and the end message the very last.
  LogCapture log;
  RunInit();

  const auto& reports = RefDataMgr::Instance().Reports();
  std::vector<std::string> names;
  for (auto& report : reports) {
    names.push_back(report.name);
    EXPECT_FALSE(report.missing) << report.name;
    EXPECT_EQ(report.failedRows, 0) << report.name;
    // Adds one failure per problem line rather than comparing a count, so a broken shipped table
    // shows every problem in a single run.
    for (auto& line : report.problems) ADD_FAILURE() << report.name << ": " << line.text;
  }
  // The reports follow the load order. Another test picks the world report by its index 2, so a
  // change of order has to be carried over there too.
  EXPECT_EQ(names, (std::vector<std::string>{"shop", "task", "world", "backpack", "warehouse"}));
  for (auto& error : RefDataMgr::Instance().ValidationErrors()) ADD_FAILURE() << error;
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  EXPECT_EQ(log.Lines().front().text, "RefDataMgr Init Start!!!");
  EXPECT_EQ(log.Lines().back().text, "RefDataMgr Init End!!!");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadTable:<task> end !!! cnt:"));
  EXPECT_FALSE(log.Contains("LoadTable:<task> start"));  // only the immediate load announces itself

  const RefWorld* world = RefWorld::GetRef(0);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->LandCount, 4);
  ASSERT_NE(RefTask::GetRef(200), nullptr);
  EXPECT_EQ(RefTask::GetRef(101)->TaskType, TaskType::CreateTask);
  EXPECT_EQ(RefShop::cacheMap().size(), 1u);
  EXPECT_EQ(RefBackpack::cacheMap().size(), 5u);
}

TEST_F(RefDataMgrTest, LookupsOfAbsentKeysAreLoggedAndNull) {
  UseShippedContent();
  RunInit();
  // Starts after the load, so the errors found below can only come from the lookups.
  LogCapture log;
  EXPECT_EQ(RefTask::GetRef(999), nullptr);
  EXPECT_EQ(RefShop::GetRef(-1), nullptr);
  EXPECT_EQ(RefWorld::GetRef(7), nullptr);
  EXPECT_EQ(RefWarehouse::GetRef(MaterialType::Steel), nullptr);
  EXPECT_EQ(RefBackpack::GetRef(MaterialType::None), nullptr);
  EXPECT_EQ(RefSign::GetRef(1), nullptr);  // never loaded
  EXPECT_EQ(RefUnits::GetRef(2), nullptr);
  // Keys of enum type appear by name, as in "key:Steel", while integer keys appear as digits.
  for (const char* text : {"error RefTask key:999", "error RefShop key:-1", "error RefWorld key:7",
                           "error RefWarehouse key:Steel", "error RefBackpack key:None", "error RefSign key:1",
                           "error RefUnits key:2"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
}

TEST_F(RefDataMgrTest, AMissingTableIsReportedAndTheLoadStillEnds) {
  CopyShippedTables();
  // Deletes the copy in the temporary folder; the shipped file is untouched.
  std::filesystem::remove(dir_ / "refdata" / "world.txt");
  LogCapture log;
  RunInit();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_RefData from refdata/world"));
  EXPECT_TRUE(RefDataMgr::Instance().Reports()[2].missing);
  EXPECT_TRUE(RefWorld::cacheMap().empty());
  // The counter must get back to zero even for a table that could not be read, and validation must
  // still run afterwards, which the row 0 error below shows.
  EXPECT_EQ(RefDataMgr::pendings, 0);
  const auto& errors = RefDataMgr::Instance().ValidationErrors();
  EXPECT_NE(std::find(errors.begin(), errors.end(), "refdata: world table has no row 0"), errors.end());
  EXPECT_TRUE(log.Contains("RefDataMgr Init End!!!"));
}

TEST_F(RefDataMgrTest, ImmediateLoadAnnouncesItself) {
  UseShippedContent();
  LogCapture log;
  // Fills the cache directly, without Init and without ticking any frame; the report is the return
  // value.
  TableReport report = RefDataMgr::LoadGeneric(RefWorld::cacheMap());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadTable:<world> start ..."));
  EXPECT_EQ(report.rows, 1);
  EXPECT_FALSE(report.Failed());
}

// Each case edits one shipped table and names the constraint that must then be reported.
struct BrokenContent {
  const char* table;
  const char* from;
  const char* to;
  const char* error;
};

TEST_F(RefDataMgrTest, ValidationReportsEachBrokenConstraint) {
  // Each edit is meant to trip one particular rule. Shortening all five Boat columns from 5 to 4
  // values keeps the row loadable, so the stage count is what gets reported. Giving "Felling time"
  // a tenth Wood value while the other columns stay as they are makes the row itself fail. In the
  // "4;" case the trailing separator only logs a problem and the row survives. Tabs and newlines
  // in the search text pin it to a whole cell or to the start of a row.
  const BrokenContent cases[] = {
      {"task", "\tShovel\t", "\tshovel\t", "no task named \"Shovel\""},
      {"task", "[101-1]\tWhere", "[103-1]\tWhere", "task 102 \"Workbench\" cannot rise past level 0"},
      {"task", "[102-1]_[104-1]_[111-1]", "[102-1]_[104-1]_[104-2]", "task 103 level 2 needs Steel"},
      {"task", "\tBoat\tFalse\t13;15;20;25;30\t8;10;13;15;20\t4;0;5;0;8\t0;4;0;5;0\t0;0;2;3;4",
       "\tBoat\tFalse\t13;15;20;25\t8;10;13;15\t4;0;5;0\t0;4;0;5\t0;0;2;3", "\"Boat\" has 4 stages"},
      {"task", "\tFelling time\tFalse\t0;0;0;0;0;0;0;0;0\t", "\tFelling time\tFalse\t0;0;0;0;0;0;0;0;0;0\t",
       "table task has 1 rows that failed"},
      {"task", "\t4\t2\t0\t0\t0\t[101-1]", "\t4;\t2;0\t0;0\t0;0\t0;0\t[101-1]_[None]",
       "table task logged 1 problems while loading"},
      {"task", "\t[Land-2]_[111-1]_[111-2]\t", "\t[Land-4]_[111-1]_[111-2]\t", "task 110 level 0: area 4 does not exist"},
      {"task", "[101-1]\tWhere", "[109-5]\tWhere", "task 102 level 0: task 109 has no level 5"},
      {"task", "\n102\t", "\n112\t", "task 112 is out of sequence: 102 expected here"},
      {"task", "\tSpeed\tFalse\t0;0;0;0;0;0;0;0\t0;0;0;0;0;0;0;0\t5;5;", "\tSpeed\tFalse\t0;0;0;0;0;0;0;0\t0;0;0;0;0;0;0;0\t4;5;",
       "task 200 Food[0] (4)"},
      {"task", "50;70\t0;0;0;0;0;0;0;0\t", "50;700\t0;0;0;0;0;0;0;0\t", "costs 700 Food, above the tent's largest limit"},
      {"world", "0\t4\t5", "0\t5\t5", "\"Shovel\" MaxLevel 3 cannot fill 4 areas"},
      {"world", "0\t4\t5", "0\t4\t3", "\"tent\" MaxLevel 4 must be within 1..2"},
      {"warehouse", "Copper\t20\t10\n", "", "warehouse table has no Copper row"},
      {"warehouse", "Stone\t20\t15", "Stone\t10\t15", "warehouse Stone needs BaseLimit > 0 and BaseLimit >= LimitMul"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // Rewrites all the tables, which also undoes the edit made by the previous case.
    CopyShippedTables();
    std::string text = ShippedTable(c.table);
    size_t at = text.find(c.from);
    // If a shipped table changes so that the search text no longer occurs, the test stops here
    // instead of validating an unedited table. Only the first occurrence is replaced.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    WriteTable(c.table, text);
    RunInit();
    const auto& errors = RefDataMgr::Instance().ValidationErrors();
    // Searches for a fragment among all the errors, since one edit may break several rules at
    // once. It has to happen before the reset below, because errors is a reference into the
    // manager.
    bool found = std::any_of(errors.begin(), errors.end(),
                             [&](const std::string& e) { return e.find(c.error) != std::string::npos; });
    EXPECT_TRUE(found) << (errors.empty() ? "no error" : errors.front());
    SingletonRegistry::Get().Reset();  // the next case starts with empty caches
  }
}

}  // namespace
}  // namespace islet
