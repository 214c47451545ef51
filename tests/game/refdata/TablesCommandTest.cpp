/*
 * Runs the "tables" command in process on a temporary content folder and checks its exit code and
 * printed listing. Each test prepares the folder first, since the command loads and validates
 * whatever it finds there.
 */
#include "app/TablesCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "TablesFixture.h"

namespace islet {
namespace {

class TablesCommandTest : public test::TablesFixture {
 protected:
  int Run(std::ostringstream& out) {
    // A named copy, because argv needs a writable char pointer that stays valid during the call.
    std::string dir = dir_.string();
    char* argv[] = {const_cast<char*>("islet"), const_cast<char*>("tables"), const_cast<char*>("--content"),
                    dir.data()};
    return app::RunTablesCommand(4, argv, out);
  }
};

TEST_F(TablesCommandTest, ShippedContentListsFiveTablesAndPasses) {
  CopyShippedTables();
  std::ostringstream out;
  EXPECT_EQ(Run(out), 0) << out.str();
  for (const char* line : {"shop          1 rows", "world         1 rows", "backpack      5 rows",
                           "warehouse     4 rows", "check: no error"})
    EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();
  // The row count of the task table is left open, unlike the counts above.
  EXPECT_NE(out.str().find("task       "), std::string::npos);
}

TEST_F(TablesCommandTest, ABrokenTableIsPrintedWithItsErrorsAndFails) {
  CopyShippedTables();
  std::string shop = ShippedTable("shop");
  // Two rows join the single shipped one; the listing must then show 2 rows and 1 failed, and name
  // the value Diamond that UnLockType lacks.
  WriteTable("shop", shop + "+1\tNone\t0\tagain\n2\tDiamond\t0\t\n");
  std::filesystem::remove(dir_ / "refdata" / "backpack.txt");
  std::ostringstream out;
  EXPECT_EQ(Run(out), 1);
  EXPECT_NE(out.str().find("shop          2 rows  1 rows failed"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  error: 字段名UnLockType:填写错误 UnLockType枚举不存在Diamond这个值"), std::string::npos);
  EXPECT_NE(out.str().find("backpack      0 rows  MISSING"), std::string::npos);
  EXPECT_NE(out.str().find("  error: Failed Load_RefData from refdata/backpack"), std::string::npos);
  // The missing file is followed up by validation, whose errors are printed too.
  EXPECT_NE(out.str().find("backpack table has no Wood row"), std::string::npos);
}

}  // namespace
}  // namespace islet
