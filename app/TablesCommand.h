#pragma once
#include <iosfwd>

namespace islet::app {

// `islet tables [--content DIR]`: loads the five reference tables as the boot does and prints
// each table's name, its row count and every problem logged while it loaded, then the result
// of the whole-content check. Returns the exit status: 0 when all is well, 1 when a table is
// missing, a row failed, or the check found errors, 2 for a bad command line.
int RunTablesCommand(int argc, char** argv);
// The same, printing to `out` (tests read it).
int RunTablesCommand(int argc, char** argv, std::ostream& out);
// Loads the tables and prints the report as `islet tables` does; true when nothing failed.
// The loaded tables stay with the singletons (a game booted after resets them first).
bool ReportTables(std::ostream& out);

}  // namespace islet::app
