/*
 * Dumps the save store as JSON in stages that can each end the run early: arguments, then the
 * directory, then a read-only open. Only after all three succeed is the snapshot converted and
 * printed. Text taken from errors or paths passes through EscapeForTerminal before it reaches
 * stderr.
 */
#include "app/StateCommand.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Args.h"
#include "app/DataDir.h"
#include "app/PrefsJson.h"
#include "engine/core/Format.h"
#include "engine/prefs/PrefsStore.h"

namespace islet::app {
namespace {

constexpr const char* kUsage =
    "usage: islet state [--data-dir DIR]\n"
    "  Prints every key of the save store and its value as one JSON object, sorted by key\n"
    "  (integers and floats as numbers, strings as strings). The store is only read.\n"
    "  --data-dir DIR   the store's directory (default: $XDG_DATA_HOME/islet, else ~/.local/share/islet)\n";

}  // namespace

int RunStateCommand(int argc, char** argv) {
  Args args(argc, argv, 2);
  if (args.WantsHelp()) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  auto dataDirOption = args.Value("--data-dir");
  args.RejectUnknown();
  if (!args.Ok()) {
    return args.ReportError("islet", kUsage);
  }
  std::string error;
  auto dir = ResolveDataDir(dataDirOption, false, error);
  if (!dir) {
    std::fprintf(stderr, "islet: %s\n", EscapeForTerminal(error).c_str());
    return 1;
  }

  PrefsStore store;
  PrefsOpenResult opened = store.Open(*dir / PrefsStore::kFileName, PrefsOpenMode::ReadOnly);
  // Only these two results stop the command; with any other result it goes on to print whatever
  // the snapshot holds.
  if (opened == PrefsOpenResult::Unreadable || opened == PrefsOpenResult::Busy) {
    std::fprintf(stderr, "islet: the store in %s cannot be read: %s\n", EscapeForTerminal(dir->string()).c_str(),
                 EscapeForTerminal(store.LastError()).c_str());
    return 1;
  }
  // Starting from an object makes an empty store print {}; a default json value would print null.
  nlohmann::json out = nlohmann::json::object();
  for (auto& [key, value] : store.Snapshot()) out[key] = PrefsValueToJson(value);
  // Without the replace handler, dump throws on a string that is not valid UTF-8; with it, the bad
  // bytes become replacement characters.
  std::puts(out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return 0;
}

}  // namespace islet::app
