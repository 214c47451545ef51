/*
 * Checks the size and file name given for a run of set frames, and builds and runs that run for
 * the screenshot and the recording. ScriptedFramesRun turns the options into a SimOptions, to
 * which the caller adds its hooks before RunQuietly plays it and prints the errors it logged.
 */
#include "app/ScriptedFrames.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "app/PlayWindow.h"
#include "app/SimScript.h"
#include "engine/core/Log.h"

namespace islet::app {
namespace {

constexpr int kMaxSide = 8192;

}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto rw = std::from_chars(begin, begin + x, w);
  auto rh = std::from_chars(begin + x + 1, end, h);
  // Both numbers must use up their whole part: 450x800 passes, while "450 x800", 4x5x6 and a
  // number too big for an int do not.
  if (rw.ec != std::errc() || rw.ptr != begin + x || rh.ec != std::errc() || rh.ptr != end) return std::nullopt;
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
  return std::make_pair(w, h);
}

std::string ScreenshotPathProblem(const std::string& path) { return UnwritableFileProblem(path, ".png"); }

// Returns the first problem found, or an empty string. The extension must match in case, so
// shot.PNG is refused for .png, and so is a bare ".png", which has no extension.
std::string UnwritableFileProblem(const std::string& path, const std::string& extension) {
  namespace fs = std::filesystem;
  fs::path p(path);
  if (p.extension() != extension) return "'" + path + "' is not a " + extension + " file name";
  std::error_code ec;
  if (fs::is_directory(p, ec)) return "'" + path + "' is a folder";
  // A plain file name has no parent path and is checked against the current folder.
  fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  if (!fs::is_directory(dir, ec)) return "the folder of '" + path + "' does not exist";
  if (access(dir.c_str(), W_OK) != 0) return "the folder of '" + path + "' is not writable";
  return "";
}

SimOptions ScriptedFramesRun(const SessionOptions& session, const WindowPlayOptions& options) {
  SimOptions sim;
  sim.seed = session.seed;
  sim.dataDir = session.dataDir;
  sim.autoplay = false;
  sim.quiet = true;
  sim.script = options.script.value_or(std::vector<ScriptCommand>{});
  // The frames run after the script; half a step short so float time never adds one more.
  ParsedScript frames = ParseScript("wait " + std::to_string((static_cast<double>(options.frames) - 0.5) * sim.dt));
  sim.script->insert(sim.script->end(), frames.commands.begin(), frames.commands.end());
  // The time limit grows by the length of the frames, so they do not use up the script's share.
  sim.maxGameSeconds += static_cast<double>(options.frames) * sim.dt;
  return sim;
}

QuietRun RunQuietly(SimOptions sim) {
  Log::SetConsoleEnabled(false);
  LogCapture errors;
  QuietRun run;
  {
    // The inner scope destroys the runner before the captured lines are read, so errors logged
    // while it shuts down are printed too.
    SimRunner runner(std::move(sim));
    run.status = runner.Run();
    run.storeRefused = runner.StoreRefused();
    run.storeInUse = runner.StoreInUse();
  }
  for (auto& line : errors.Lines())
    if (line.level == LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
  return run;
}

}  // namespace islet::app
