#include "app/ScriptedFrames.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "app/PlayWindow.h"
#include "app/SimScript.h"
#include "engine/core/Log.h"

namespace islet::app {

std::string OutputPathProblem(const std::string& path, const std::string& extension) {
  namespace fs = std::filesystem;
  fs::path p(path);
  if (p.extension() != extension) return "'" + path + "' is not a " + extension + " file name";
  std::error_code ec;
  if (fs::is_directory(p, ec)) return "'" + path + "' is a folder";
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
  sim.maxGameSeconds += static_cast<double>(options.frames) * sim.dt;
  return sim;
}

int RunQuietly(SimOptions sim) {
  Log::SetConsoleEnabled(false);
  LogCapture errors;
  int status = 0;
  {
    SimRunner runner(std::move(sim));
    status = runner.Run();
  }
  for (auto& line : errors.Lines())
    if (line.level == LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
  return status;
}

}  // namespace islet::app
