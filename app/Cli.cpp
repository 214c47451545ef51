#include "app/Cli.h"

#include <cstdio>
#include <string_view>

#include "app/CheckCommand.h"
#include "app/NavCommand.h"
#include "app/SimCommand.h"
#include "app/StateCommand.h"
#include "app/TablesCommand.h"

namespace islet::app {
namespace {

constexpr const char* kUsage =
    "islet " ISLET_VERSION " - an idle island-building game, headless\n"
    "\n"
    "usage: islet [COMMAND] [OPTIONS]\n"
    "\n"
    "commands:\n"
    "  play             play the game in a window (headless without a display; the default)\n"
    "  sim              play the game headless at a fixed step and print its timeline\n"
    "  nav              build the navigation mesh of a template and describe it\n"
    "  state            print the save store as JSON (read only)\n"
    "  tables           load the reference tables as the boot does and report every error\n"
    "  check            the tables' report, then check the island's scene content against them\n"
    "\n"
    "options:\n"
    "  --help, -h       this text (after a command: that command's options)\n"
    "  --version        the program's version\n";

}  // namespace

int RunCli(int argc, char** argv) {
  std::string_view cmd = argc > 1 ? argv[1] : "";
  if (cmd == "--help" || cmd == "-h" || cmd == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (cmd == "--version") {
    std::puts("islet " ISLET_VERSION);
    return 0;
  }
  if (cmd == "sim") return RunSimCommand(argc, argv);
  if (cmd == "nav") return RunNavCommand(argc, argv);
  if (cmd == "state") return RunStateCommand(argc, argv);
  if (cmd == "tables") return RunTablesCommand(argc, argv);
  if (cmd == "check") return RunCheckCommand(argc, argv);
  if (cmd.empty() || cmd == "play" || cmd.substr(0, 2) == "--") return RunPlayCommand(argc, argv);
  std::fprintf(stderr, "islet: unknown command '%.*s'\n%s", static_cast<int>(cmd.size()), cmd.data(), kUsage);
  return 2;
}

}  // namespace islet::app
