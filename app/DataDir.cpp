/*
 * Picks the save folder from the first source that applies: the option, then XDG_DATA_HOME, then
 * HOME, and makes it on request. A failure returns nothing and leaves a sentence in `error`;
 * success does not touch `error`.
 */
#include "app/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace islet::app {

std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::string>& dataDirOption, bool create,
                                                    std::string& error) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (dataDirOption) {
    // An empty option ends here instead of falling through to the environment, so a given option
    // never yields the default folder.
    if (dataDirOption->empty()) {
      error = "--data-dir needs a directory";
      return std::nullopt;
    }
    dir = *dataDirOption;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    dir = fs::path(xdg) / "islet";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "islet";
  } else {
    error = "no data directory: neither XDG_DATA_HOME nor HOME is set (use --data-dir DIR)";
    return std::nullopt;
  }
  if (create) {
    std::error_code ec;
    // A link to nowhere is a mistake to report; its target is not made.
    if (fs::is_symlink(fs::symlink_status(dir, ec)) && !fs::exists(dir, ec)) {
      error = "the data directory " + dir.string() + " is a link to " + fs::read_symlink(dir, ec).string() +
              ", which does not exist";
      return std::nullopt;
    }
    fs::create_directories(dir, ec);
    // A path that is not a directory fails even without an error code; the system's message is
    // added only when `ec` holds one.
    if (ec || !fs::is_directory(dir, ec)) {
      error = "cannot create the data directory " + dir.string() + (ec ? ": " + ec.message() : "");
      return std::nullopt;
    }
  }
  return dir;
}

}  // namespace islet::app
