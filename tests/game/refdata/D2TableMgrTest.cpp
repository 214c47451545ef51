/*
 * Checks how tab-separated text becomes a table, in two stages. LoadTableByText splits the text
 * into named rows of trimmed string cells and remembers the file line of each row; LoadByTable
 * then turns those rows into typed records under an int or enum key. Bad input does not stop a
 * load: faulty rows are logged and left out, and the good ones stay. Because the second stage
 * names file lines in its errors, the line numbers kept by the first have to count skipped lines
 * too.
 */
#include "game/model/refdata/D2TableMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefWarehouse.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

using test::EngineTest;

// One text to parse with what it should give. The last two members have defaults, so a case can
// leave them out.
struct ParseCase {
  const char* name;
  std::string text;
  std::vector<std::string> keys;  // row names in order
  std::string error;              // a logged error must contain this ("" = no error)
  // (row, field, expected cell)
  std::vector<std::tuple<std::string, std::string, std::string>> cells = {};
  // When this is left empty the line numbers are not compared, so a case without it proves nothing
  // about them.
  std::vector<int> lines = {};  // file line of each row
};

class D2TableParseTest : public EngineTest {};

TEST_F(D2TableParseTest, TextBecomesRowsOfTrimmedCells) {
  const ParseCase cases[] = {
      {"plain", "title\nA\tB\n1\tx\n2\ty\n", {"1", "2"}, "", {{"1", "B", "x"}, {"2", "B", "y"}}, {3, 4}},
      {"leading empty line", "\ntitle\nA\tB\n1\tx\n", {"1"}, "", {{"1", "B", "x"}}, {4}},
      {"CR LF and a lone CR", "t\r\nA\tB\r\n1\tx\r\n\r\n2\ty\r\n", {"1", "2"}, "", {{"1", "B", "x"}}, {3, 5}},
      {"missing cells are empty", "t\nA\tB\tC\n1\tx\n", {"1"}, "", {{"1", "C", ""}}},
      {"surplus cells ignored", "t\nA\tB\n1\tx\ty\n", {"1"}, "", {{"1", "B", "x"}}},
      {"cells and names trimmed", "t\n A \t B \n1\t  x  \n", {"1"}, "", {{"1", "B", "x"}}},
      {"duplicate field keeps the later cell", "t\nA\tB\tB\n1\tx\ty\n", {"1"}, "", {{"1", "B", "y"}}},
      {"duplicate row keeps the first", "t\nA\tB\n1\tx\n1\ty\n", {"1"},
       "An item with the same key has already been added. table:probe key:1 line:4", {{"1", "B", "x"}}},
      {"row names are trimmed, so padded duplicates show", "t\nA\tB\n 1\tx\n1\ty\n", {"1"},
       "same key has already been added. table:probe key:1 line:4"},
      {"a lone cell is an empty line", "t\nA\tB\nlonely\n2\ty\n", {"2"}, "这是一个空行,表:probe , 行:3"},
      {"one-field table takes lone cells", "t\nA\n1\n2\n", {"1", "2"}, ""},
      {"blank field line", "t\n \r\n1\tx\n", {}, "ParseTable fieldCnt null(fieldLine: 2), name: probe"},
      {"empty text", "", {}, ""},
      {"blank lines skipped anywhere", "t\nA\tB\n\t\n1\tx\n  \n", {"1"}, "", {}, {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    D2Table table = D2TableMgr::LoadTableByText("probe", c.text, 2, 3);
    std::vector<std::string> keys;
    std::vector<int> lines;
    // Walking the table gives the rows in insertion order, so this also checks that file order is
    // kept.
    for (auto& [key, row] : table) {
      keys.push_back(key);
      lines.push_back(row.line);
    }
    EXPECT_EQ(keys, c.keys);
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines);
    }
    for (auto& [row, field, value] : c.cells) {
      // Both lookups are asserted before use, since a missing row or field gives a null pointer. A
      // cell missing from the text must still be found, as an empty string.
      ASSERT_NE(table.Find(row), nullptr);
      const std::string* cell = table.Find(row)->cells.Find(field);
      ASSERT_NE(cell, nullptr) << field;
      EXPECT_EQ(*cell, value);
    }
    if (c.error.empty())
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    else
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
  }
}

TEST_F(D2TableParseTest, MissingAssetIsAnEmptyTable) {
  LogCapture log;
  // An absent asset is passed as nullopt and gives an empty table, so callers need no separate
  // check for it.
  EXPECT_TRUE(D2TableMgr::LoadTable("probe", std::nullopt, 2, 3).empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);  // the asset loader has reported it already
}

// Supplies a header and rows for the task table, so that a test states just the id and the name.
class LoadByTableTest : public EngineTest {
 protected:
  static constexpr const char* kHeader =
      "title\nTaskId\tTaskType\tName\tIsTool\tWood\tStone\tFood\tCopper\tSteel\tPrecondition\tDesc\n";
  // The 11 cells follow the order of the fields in kHeader. A new field there needs a cell here,
  // or later values land under the wrong names.
  static std::string Row(const std::string& id, const std::string& name) {
    return id + "\tCreateTask\t" + name + "\tFalse\t1\t0\t0\t0\t0\t[None]\t\n";
  }
};

TEST_F(LoadByTableTest, RowsThatCannotBeKeyedAreReportedWithTheirFileLineAndLeftOut) {
  std::string text = std::string(kHeader) + "\n" + Row("100", "first") + Row("abc", "no id") + Row("+100", "again") +
                     Row("101", "second");
  LogCapture log;
  OrderedMap<int, RefTask> table;
  // The text stage accepts all four rows, since their names differ as strings; the faults appear
  // when the names are turned into int keys.
  TableLoadResult result = D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText("task", text, 2, 3));

  // Every row is counted once: 2 stored and 2 failed make the 4 rows of the text.
  EXPECT_EQ(result.stored, 2);
  EXPECT_EQ(result.failedRows, 2);
  ASSERT_NE(table.Find(100), nullptr);
  EXPECT_EQ(table.Find(100)->Name, "first");  // "+100" is the same key: the first row stays
  EXPECT_EQ(table.Find(101)->Name, "second");
  EXPECT_EQ(table.Find(0), nullptr);  // "abc" is not filed under 0
  // The empty third line counts: "abc" sits on file line 5, "+100" on line 6.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "task表第5行主键TaskId不是int: abc"));
  // A failed row gives two errors, one with the exact cause and a general one for the row, both
  // with the same file line.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "task表第5行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "task表第6行主键重复: +100"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "task表第6行解析错误"));
  // The closing message counts stored rows, not rows read, and it is logged even after failures.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadTable:<task> end !!! cnt:2"));
}

TEST_F(LoadByTableTest, EnumKeysAreNamesIgnoringCase) {
  std::string text = "t\nMaterialType\tBaseLimit\tLimitMul\nwood\t30\t20\nGold\t1\t1\n3\t1\t1\n";
  LogCapture log;
  OrderedMap<MaterialType, RefWarehouse> table;
  TableLoadResult result = D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText("warehouse", text, 2, 3));
  // Just the wood row is stored, so one bad key does not cost the rows around it.
  EXPECT_EQ(result.stored, 1);
  EXPECT_EQ(result.failedRows, 2);  // "Gold" is no material, and numbers are not names
  ASSERT_NE(table.Find(MaterialType::Wood), nullptr);
  EXPECT_EQ(table.Find(MaterialType::Wood)->BaseLimit, 30);
  EXPECT_EQ(table.Find(MaterialType::Copper), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "warehouse表第4行主键MaterialType不是MaterialType: Gold"));
}

}  // namespace
}  // namespace islet
