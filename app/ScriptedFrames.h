#pragma once
#include <string>

#include "app/GameSession.h"
#include "app/SimRunner.h"

namespace islet::app {

struct WindowPlayOptions;

// The scripted runs of `islet play --screenshot` and `--record-audio`, which need no window of
// their own to be set up, and the check of the file they write.

// Why a file the program writes cannot be written at `path` (a missing or unwritable folder, a
// folder itself, not a name ending in `extension`, ".png" or ".wav"), or empty when it can.
std::string OutputPathProblem(const std::string& path, const std::string& extension);
// The run of a screenshot or a recording: nobody playing, in the session's store, the script
// and then the frames of 1/30 s.
SimOptions ScriptedFramesRun(const SessionOptions& session, const WindowPlayOptions& options);
// Runs it with the console quiet, then prints its error lines; returns its exit status.
int RunQuietly(SimOptions sim);

}  // namespace islet::app
