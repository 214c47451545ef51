/*
 * Checks how the text cells of a table become typed fields, and which messages bad cells leave in
 * the log. The table-driven tests write a tiny tab-separated text, load it through D2TableMgr into
 * a map of RefProbe rows, and then inspect the stored row together with the captured log. The last
 * two tests call the static parsers directly, with no row involved. A LogCapture must exist before
 * the load or parse it is meant to observe.
 */
#include "game/model/refdata/RefBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/refdata/D2TableMgr.h"
#include "game/model/workers/WorkerEnums.h"
#include "support/EngineTest.h"

namespace islet {
namespace {

// A row with one field of every cell type.
class RefProbe : public RefRow<RefProbe, int> {
 public:
  static constexpr const char* kClassName = "RefProbe";
  static constexpr const char* kKeyName = "Id";
  // These starting values differ on purpose from what the readers fall back to (0, false, "",
  // None, empty list). A field that LoadByLine forgot to assign would therefore not pass for a
  // cell that was read as its default.
  int I = -1;
  float F = -1;
  bool B = true;
  std::string S = "unset";
  MaterialType E = MaterialType::Steel;
  std::vector<int> L = {-1};

  void LoadByLine(const RowCells& value, int lineNumber) override {
    // Must come first: the getters below receive only a column name, so the row's cells and the
    // line number quoted in their messages have to come from this call.
    RefBase::LoadByLine(value, lineNumber);
    I = GetInt("I");
    F = GetFloat("F");
    B = GetBool("B");
    S = GetString("S");
    E = GetEnum<MaterialType>("E");
    L = GetList<int>("L");
  }
};

struct ReaderCase {
  const char* column;
  const char* cell;
  // What the row reads back: a lambda over the stored row; null when the row must fail.
  std::function<void(const RefProbe&)> check;
  const char* log;  // a warning or error must contain this ("" = none of either)
};

class RefBaseReaderTest : public test::EngineTest {
 protected:
  // Loads one row whose cells are all valid except `column`, which holds `cell`.
  static OrderedMap<int, RefProbe> LoadOne(const std::string& column, const std::string& cell) {
    std::vector<std::pair<std::string, std::string>> cells = {
        {"Id", "1"}, {"I", "3"}, {"F", "0.5"}, {"B", "True"}, {"S", "s"}, {"E", "Wood"}, {"L", "1"}};
    std::string names, values;
    for (auto& [name, value] : cells) {
      // Drops the header as well as the value, so the column does not exist at all. That is a
      // different case from an empty cell, which keeps its header.
      if (name == column && cell == "<missing>") continue;
      names += name + "\t";
      values += (name == column ? cell : value) + "\t";
    }
    OrderedMap<int, RefProbe> table;
    D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText("probe", "t\n" + names + "\n" + values + "\n", 2, 3));
    return table;
  }
};

TEST_F(RefBaseReaderTest, CellsReadAsTheirTypeOrReportedDefaults) {
  auto I = [](int v) { return [v](const RefProbe& r) { EXPECT_EQ(r.I, v); }; };
  auto F = [](float v) { return [v](const RefProbe& r) { EXPECT_FLOAT_EQ(r.F, v); }; };
  auto B = [](bool v) { return [v](const RefProbe& r) { EXPECT_EQ(r.B, v); }; };
  auto E = [](MaterialType v) { return [v](const RefProbe& r) { EXPECT_EQ(r.E, v); }; };
  auto L = [](std::vector<int> v) { return [v](const RefProbe& r) { EXPECT_EQ(r.L, v); }; };
  // An empty cell gives the type's default silently. A malformed scalar gives the same default
  // plus a message, and the row is kept. Lists differ: a blank element becomes 0 with a message,
  // so "10;20;" reads as 10, 20, 0 because the trailing separator opens a third element, while an
  // unreadable element such as "5;x" rejects the whole row.
  const ReaderCase cases[] = {
      {"I", "42", I(42), ""},
      {"I", "+7", I(7), ""},
      {"I", "-3", I(-3), ""},
      {"I", "", I(0), ""},
      {"I", "12abc", I(0), "表\"RefProbe\"：第3行第I列数据填写错误: 12abc"},
      {"I", "99999999999", I(0), "第I列数据填写错误: 99999999999"},
      {"I", "1.5", I(0), "第I列数据填写错误: 1.5"},
      {"I", "<missing>", I(0), "表\"RefProbe\"：第3行第I列数据填写错误: "},
      {"F", "0", F(0), ""},
      {"F", "1.5", F(1.5f), ""},
      {"F", "2e3", F(2000), ""},
      {"F", "1,000", F(0), "第F列数据填写错误: 1,000"},
      {"F", "nan", F(0), "第F列数据填写错误: nan"},
      {"F", "inf", F(0), "第F列数据填写错误: inf"},
      {"B", "TRUE", B(true), ""},
      {"B", "false", B(false), ""},
      {"B", "", B(false), ""},
      {"B", "yes", B(false), "第B列数据填写错误: yes"},
      {"S", "", [](const RefProbe& r) { EXPECT_EQ(r.S, ""); }, ""},
      {"E", "copper", E(MaterialType::Copper), ""},
      {"E", "", E(MaterialType::None), ""},
      {"E", "Gold", E(MaterialType::None), "字段名E:填写错误 MaterialType枚举不存在Gold这个值, 将返回一个默认值"},
      {"E", "4", E(MaterialType::None), "MaterialType枚举不存在4这个值"},
      {"E", "<missing>", E(MaterialType::None), "第E列数据填写错误: "},
      {"L", "10;20;35", L({10, 20, 35}), ""},
      {"L", "", L({}), ""},
      {"L", " 5 ; 6 ", L({5, 6}), ""},
      {"L", "5;;7", L({5, 0, 7}), "第L列有空元素"},
      {"L", "10;20;", L({10, 20, 0}), "第L列有空元素"},
      {"L", "5;x", nullptr, "ParseValue type:int, value:x, failed"},
      {"L", "5;1.5", nullptr, "第L列数据填写错误: 5;1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " = \"" + c.cell + "\"");
    LogCapture log;
    auto table = LoadOne(c.column, c.cell);
    if (c.check) {
      ASSERT_EQ(table.size(), 1u);
      c.check(table.At(1));
    } else {
      // A rejected row must not reach the table in part, so the map stays empty and the loader
      // reports the line.
      EXPECT_TRUE(table.empty());
      EXPECT_TRUE(log.Contains(LogLevel::Error, "probe表第3行解析错误"));
    }
    // An empty expected text is a demand for silence, so a valid cell that logs a warning fails
    // its case.
    if (*c.log)
      EXPECT_TRUE(log.Contains(c.log));
    else
      EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
  }
}

TEST_F(RefBaseReaderTest, MissingEnumFieldLogsBothMessages) {
  LogCapture log;
  LoadOne("E", "<missing>");
  // One absent column produces two errors: the general one for the column, then the enum reader's
  // own, in which the unknown name is empty.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "第E列数据填写错误"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "字段名E:填写错误 MaterialType枚举不存在这个值"));
}

TEST_F(RefBaseReaderTest, ValuesParseLocaleFreeAndReportFailures) {
  EXPECT_EQ(RefBase::ParseValue<int>(""), 0);
  EXPECT_EQ(RefBase::ParseValue<std::string>(""), "");
  EXPECT_EQ(RefBase::ParseValue<std::string>("  a b "), "a b");
  // Beyond the 32-bit maximum of 2147483647, so this fails if the value passes through an int on
  // the way.
  EXPECT_EQ(RefBase::ParseValue<long long>("9000000000"), 9000000000LL);
  EXPECT_EQ(RefBase::ParseValue<bool>("fAlSe"), false);
  EXPECT_EQ(RefBase::ParseValue<MaterialType>(" stone "), MaterialType::Stone);
  LogCapture log;
  EXPECT_EQ(RefBase::ParseValue<float>(" 0x10"), std::nullopt);
  // The message quotes the text untrimmed: the blank after "value:" is the leading blank of the
  // input.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ParseValue type:float, value: 0x10, failed: "));
}

TEST_F(RefBaseReaderTest, SeparatedTextSkipsAndReportsBadPieces) {
  LogCapture log;
  // Unlike a list column, where a bad element rejects the row, this overload drops only the bad
  // piece and keeps its neighbours. It also reports empty text as an error, which an empty list
  // cell does not.
  EXPECT_EQ(RefBase::GetList<int>("1,x,3", ','), (std::vector<int>{1, 3}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "字符串转换失败,原字符串为1,x,3"));
  EXPECT_TRUE(RefBase::GetList<int>("", ',').empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "原字符串：为空"));
}

}  // namespace
}  // namespace islet
