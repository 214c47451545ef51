#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/SimRunner.h"
#include "app/ScriptedFrames.h"
#include "app/SimScript.h"

namespace islet::app {

// How `islet play` shows the game: the window's size, and for a screenshot the frames to
// run, the script that brings the game to the moment and the PNG to write.
struct WindowPlayOptions {
  int width = 450, height = 800;
  long long frames = 1;
  std::string screenshot;
  std::string language = "en";  // the strings table the texts are drawn in
  std::string recordAudio;  // a WAV file: the mix of the run is written there instead
  std::optional<std::vector<ScriptCommand>> script;
};

// The outcome of trying to play in a window.
enum class WindowPlay { Done, NoDisplay, Failed };

// Plays in a window in real time until it is closed or `interrupted` is set. NoDisplay (with
// one line said) lets the caller fall back to the headless run.
WindowPlay PlayInWindow(const SessionOptions& session, const WindowPlayOptions& options,
                        const std::atomic<bool>& interrupted);
// Boots the game at a fixed step with nobody playing, runs the script and then the frames,
// draws one frame into a hidden window and writes the PNG. Returns the exit status (1 when
// the script fails or nothing can be drawn or written).
int TakeScreenshot(const SessionOptions& session, const WindowPlayOptions& options);

// The same run, with no window and no sound card: writes its mix of music and effects to
// options.recordAudio as a 16-bit stereo WAV, made by OpenAL Soft's loopback device. Returns
// the exit status (1 when the script fails or the mix cannot be made or written).
int RecordAudio(const SessionOptions& session, const WindowPlayOptions& options);

}  // namespace islet::app
