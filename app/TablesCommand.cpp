/*
 * Drives the start-up load of the reference tables by ticking the engine, then turns what the
 * loader recorded into a printed report and an exit status. The results stay in the RefDataMgr
 * singleton, from which the report takes the row counts, the logged problems and the validation
 * errors. Console logging is switched off for the load and then put back to the caller's setting.
 */
#include "app/TablesCommand.h"

#include <regex>

#include <fmt/format.h>

#include <cstdio>
#include <iostream>

#include "app/Args.h"
#include "engine/core/Format.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/refdata/RefDataMgr.h"

namespace islet::app {
namespace {

constexpr const char* kUsage =
    "usage: islet tables [--content DIR]\n"
    "  Loads the reference tables as the game does at start-up, prints each table with its row\n"
    "  count and every load problem, then checks the tables as a whole. Exits 1 on any error.\n"
    "  --content DIR   the content folder (default: the shipped content)\n";

// Runs the start-up load on the routine runner, a frame at a time, until it ends.
bool LoadTables() {
  RoutineHandle handle = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
  // The ticks carry the coroutine on. The cap of 1000 ticks, about 33 seconds of engine time,
  // makes a load that never ends return false instead of hanging the command.
  for (int frame = 0; frame < 1000 && !handle.IsDone(); ++frame) Engine::Instance().Tick(1.0f / 30.0f);
  return handle.IsDone();
}

// The table loader's log texts are kept as they are (a player's log and the tests look for
// them); the report follows each with its meaning in the interface's language.
std::string InEnglish(const std::string& text) {
  // The more particular forms first.
  static const std::pair<std::regex, const char*> kTexts[] = {
      {std::regex("^表\"(.*)\"：第(.*)行第(.*)列数据填写错误: (.*)个值, Wood有(.*)个$"),
       "table $1, row $2, column $3: $4 values where Wood has $5"},
      {std::regex("^表\"(.*)\"：第(.*)行第(.*)列数据填写错误: (.*)$"), "table $1, row $2, column $3: bad value '$4'"},
      {std::regex("^表\"(.*)\"：第(.*)行第(.*)列多出的值不会被使用: (.*)个值, Wood有(.*)个$"),
       "table $1, row $2, column $3: the values past Wood's $5 are not used ($4 given)"},
      {std::regex("^这是一个空行,表:(.*) , 行:(.*)$"), "table $1, line $2: an empty row"},
      {std::regex("^(.*)表第(.*)行解析错误 字段填写错误或是枚举不存在或是存在空行$"),
       "table $1, row $2: the row does not parse (a bad value, an unknown name or an empty row)"},
      {std::regex("^字段名(.*):填写错误 (.*)枚举不存在(.*)这个值, 将返回一个默认值$"),
       "column $1: $2 has no value '$3'; the default is used"},
  };
  // The first pattern that fits the whole text wins, so the order of the list counts: a message
  // ending in "3个值, Wood有5个" also fits the shorter form after it, which would show that whole
  // ending as the bad value.
  for (auto& [pattern, english] : kTexts)
    if (std::regex_match(text, pattern)) return text + "  (" + std::regex_replace(text, pattern, english) + ")";
  return text;
}

}  // namespace

int RunTablesCommand(int argc, char** argv) { return RunTablesCommand(argc, argv, std::cout); }

int RunTablesCommand(int argc, char** argv, std::ostream& out) {
  Args args(argc, argv, 2);
  if (args.WantsHelp()) {
    out << kUsage;
    return 0;
  }
  auto content = args.Value("--content");
  args.RejectUnknown();
  if (!args.Ok()) {
    return args.ReportError("islet", kUsage);
  }
  // The root has to be set before ReportTables starts the load; without the option it stays as it
  // was.
  if (content) ContentRoot::Set(*content);

  return ReportTables(out) ? 0 : 1;
}

bool ReportTables(std::ostream& out) {
  bool console = Log::ConsoleEnabled();
  Log::SetConsoleEnabled(false);  // every problem is printed below, with its table
  bool ended = LoadTables();
  Log::SetConsoleEnabled(console);

  // An unfinished load counts as a failure by itself, but the report is still printed and shows
  // what was recorded up to then.
  bool failed = !ended;
  const RefDataMgr& mgr = RefDataMgr::Instance();
  for (const TableReport& report : mgr.Reports()) {
    out << fmt::format("{:<10} {:>4} rows{}{}\n", report.name, report.rows, report.missing ? "  MISSING" : "",
                       report.failedRows > 0 ? fmt::format("  {} rows failed", report.failedRows) : "");
    for (const LogLine& line : report.problems)
      out << fmt::format("  {}: {}\n", line.level == LogLevel::Error ? "error" : "warning",
                         EscapeForTerminal(InEnglish(line.text)));
    failed = failed || report.Failed();
  }
  if (!ended) out << "the table load did not finish\n";
  const auto& errors = mgr.ValidationErrors();
  out << (errors.empty() ? std::string("check: no error\n") : fmt::format("check: {} errors\n", errors.size()));
  for (const std::string& error : errors) out << "  " << EscapeForTerminal(error) << "\n";
  return !failed && errors.empty();
}

}  // namespace islet::app
