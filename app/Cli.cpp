#include "app/Cli.h"

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CheckCommand.h"
#include "app/NavCommand.h"
#include "app/SimCommand.h"
#include "app/StateCommand.h"
#include "app/TablesCommand.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Format.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/prefs/PrefsStore.h"

namespace islet::app {
namespace {

constexpr const char* kUsage =
    "islet " ISLET_VERSION " - an idle island-building game: in a window, headless or simulated\n"
    "\n"
    "usage: islet [COMMAND] [OPTIONS]\n"
    "\n"
    "commands:\n"
    "  play             play the game in a window (headless without a display; the default)\n"
    "  sim              play the game headless at a fixed step and print its timeline\n"
    "  nav              build the navigation mesh of a template and describe it\n"
    "  state            print the save store as JSON (read only)\n"
    "  tables           load the reference tables as the boot does and report every error\n"
    "  check            check the content as sim and play do before they start: tables, scene,\n"
    "                   templates, windows, atlases, strings, models, sounds, pictures\n"
    "                   (--ui: also every window drawn at three screen sizes in every language)\n"
    "\n"
    "options:\n"
    "  --help, -h       this text (after a command: that command's options)\n"
    "  --version        the program's version\n"
    "  --content-dir DIR  (any command) the content tree to use instead of the shipped one;\n"
    "                   ISLET_CONTENT_DIR does the same when the option is not given\n";

// Takes --content-dir DIR out of the arguments (any command takes it) or, without it, reads
// ISLET_CONTENT_DIR, and points the content root there. False, with the error printed, when
// the value is missing or not a directory.
bool TakeContentDir(std::vector<char*>& args) {
  std::optional<std::string> dir;
  for (size_t i = 1; i < args.size();) {
    if (std::string_view(args[i]) != "--content-dir") {
      ++i;
      continue;
    }
    if (i + 1 >= args.size() || !*args[i + 1] || std::string_view(args[i + 1]).substr(0, 2) == "--") {
      std::fprintf(stderr, "islet: --content-dir needs a directory\n%s", kUsage);
      return false;
    }
    if (dir) {
      std::fprintf(stderr, "islet: --content-dir is given more than once\n%s", kUsage);
      return false;
    }
    dir = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
  }
  if (const char* env = std::getenv("ISLET_CONTENT_DIR"); !dir && env && *env) dir = env;
  if (!dir) return true;
  std::error_code ec;
  if (!std::filesystem::is_directory(*dir, ec)) {
    std::fprintf(stderr, "islet: the content directory %s is not a directory\n", EscapeForTerminal(*dir).c_str());
    return false;
  }
  ContentRoot::Set(*dir);
  return true;
}

// ISLET_STOP_BEFORE_WRITE=N kills the process just before the store's N-th write, as a phone
// that drops the game at that moment would; the kill tests resume from what it leaves.
void StopBeforeWrite(uint64_t writeNumber) {
  static const uint64_t target = [] {
    const char* v = std::getenv("ISLET_STOP_BEFORE_WRITE");
    auto n = v ? ParseInt64(v) : std::nullopt;
    return n && *n > 0 ? static_cast<uint64_t>(*n) : 0;
  }();
  if (writeNumber == target) raise(SIGKILL);
}

int RunCommand(std::string_view cmd, int argc, char** argv) {
  if (cmd == "sim") return RunSimCommand(argc, argv);
  if (cmd == "nav") return RunNavCommand(argc, argv);
  if (cmd == "state") return RunStateCommand(argc, argv);
  if (cmd == "tables") return RunTablesCommand(argc, argv);
  if (cmd == "check") return RunCheckCommand(argc, argv);
  if (cmd.empty() || cmd == "play" || cmd.substr(0, 2) == "--") return RunPlayCommand(argc, argv);
  std::fprintf(stderr, "islet: unknown command '%s'\n%s", EscapeForTerminal(cmd).c_str(), kUsage);
  return 2;
}

}  // namespace

int RunCli(int argc, char** rawArgv) {
  std::vector<char*> args(rawArgv, rawArgv + argc);
  if (!TakeContentDir(args)) return 2;
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  char** argv = args.data();
  // A write past the file-size limit fails and is reported like any refused write, instead
  // of killing the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  if (std::getenv("ISLET_STOP_BEFORE_WRITE")) PrefsStore::SetWriteHook(StopBeforeWrite);
  std::string_view cmd = argc > 1 ? argv[1] : "";
  bool bare = cmd == "--help" || cmd == "-h" || cmd == "help" || cmd == "--version";
  if (bare && argc > 2) {
    std::fprintf(stderr, "islet: unexpected argument '%s'\n%s", EscapeForTerminal(argv[2]).c_str(), kUsage);
    return 2;
  }
  if (cmd == "--help" || cmd == "-h" || cmd == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (cmd == "--version") {
    std::puts("islet " ISLET_VERSION);
    return 0;
  }
  int status = RunCommand(cmd, argc, argv);
  // The single instances go before the program's static objects do, in the order they need.
  SingletonRegistry::Get().Reset();
  return status;
}

}  // namespace islet::app
