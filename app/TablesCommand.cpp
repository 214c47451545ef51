/*
 * Loads the reference tables outside a game and turns the outcome into a printed report and an
 * exit status. The command sets the content folder, then ReportTables drives the load, prints each
 * table's report and adds the validation errors. Both read the singletons, so the folder must be
 * set before the load starts.
 */
#include "app/TablesCommand.h"

#include <fmt/format.h>

#include <cstdio>
#include <iostream>

#include "app/Args.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/CoDelegator.h"
#include "game/refdata/RefDataMgr.h"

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
  // The load advances only as frames are ticked. The cap of 1000 frames, about 33 seconds of game
  // time, keeps a load that never ends from hanging the command; the caller then gets false.
  for (int frame = 0; frame < 1000 && !handle.IsDone(); ++frame) Engine::Instance().Tick(1.0f / 30.0f);
  return handle.IsDone();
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
  if (content) ContentRoot::Set(*content);

  return ReportTables(out) ? 0 : 1;
}

bool ReportTables(std::ostream& out) {
  // The previous console setting is kept so that a caller who had already silenced the log finds
  // it still silenced.
  bool console = Log::ConsoleEnabled();
  Log::SetConsoleEnabled(false);  // every problem is printed below, with its table
  bool ended = LoadTables();
  Log::SetConsoleEnabled(console);

  // An unfinished load counts as a failure even if no single table reports one.
  bool failed = !ended;
  const RefDataMgr& mgr = RefDataMgr::Instance();
  for (const TableReport& report : mgr.Reports()) {
    // A table named Task with 12 rows gets its name padded to ten columns and its count
    // right-aligned in four; longer names shift the row and are not cut.
    out << fmt::format("{:<10} {:>4} rows{}{}\n", report.name, report.rows, report.missing ? "  MISSING" : "",
                       report.failedRows > 0 ? fmt::format("  {} rows failed", report.failedRows) : "");
    for (const LogLine& line : report.problems)
      out << fmt::format("  {}: {}\n", line.level == LogLevel::Error ? "error" : "warning", line.text);
    failed = failed || report.Failed();
  }
  if (!ended) out << "the table load did not finish\n";
  const auto& errors = mgr.ValidationErrors();
  out << (errors.empty() ? std::string("check: no error\n") : fmt::format("check: {} errors\n", errors.size()));
  for (const std::string& error : errors) out << "  " << error << "\n";
  // Printed warnings are not tested here: the verdict rests on the load ending, each report's
  // Failed() and an empty validation list.
  return !failed && errors.empty();
}

}  // namespace islet::app
