#pragma once
#include <optional>
#include <string>
#include <utility>

#include "app/GameSession.h"
#include "app/SimRunner.h"

namespace islet::app {

struct WindowPlayOptions;

// The scripted runs of `islet play --screenshot` and `--record-audio`, which need no window of
// their own to be set up, and the check of the file they write.

// Reads "WxH" (each 1..8192); nothing for anything else.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);
// Why a screenshot cannot be written at `path` (a missing or unwritable folder, a folder
// itself, not a .png name), or empty when it can.
std::string ScreenshotPathProblem(const std::string& path);
// Why a file the program writes cannot be written at `path` (a missing or unwritable folder, a
// folder itself, not a name ending in `extension`, ".png" or ".wav"), or empty when it can.
std::string UnwritableFileProblem(const std::string& path, const std::string& extension);
// The run of a screenshot or a recording: nobody playing, in the session's store, the script
// and then the frames of 1/30 s.
SimOptions ScriptedFramesRun(const SessionOptions& session, const WindowPlayOptions& options);
// How a quiet run ended: its exit status, and whether the store was refused at open (so that
// nothing ran), because another program holds it or otherwise.
struct QuietRun {
  int status = 0;
  bool storeRefused = false;
  bool storeInUse = false;
};
// Runs it with the console quiet, then prints its error lines.
QuietRun RunQuietly(SimOptions sim);

}  // namespace islet::app
