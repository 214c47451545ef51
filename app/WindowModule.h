#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <utility>

#include "app/PlayWindow.h"

namespace islet::app {

// The calls of the play window as the window module (islet_window.so, beside the program)
// hands them over. The program holds no window code: `islet play` opens the module on its
// first window call, so that the commands that draw nothing never load SDL, X11, Wayland or
// GL. The program's PlayInWindow, TakeScreenshot and RecordAudio forward to these (reading a
// size or checking a screenshot's path needs no window: the program does that itself).
struct WindowEntry {
  WindowPlay (*playInWindow)(const SessionOptions&, const WindowPlayOptions&, const std::atomic<bool>&);
  int (*takeScreenshot)(const SessionOptions&, const WindowPlayOptions&);
  int (*recordAudio)(const SessionOptions&, const WindowPlayOptions&);
};

// The module's file name and the C name of its entry, which returns its WindowEntry.
inline constexpr const char* kWindowModuleFile = "islet_window.so";
inline constexpr const char* kWindowEntrySymbol = "islet_window_entry";
using WindowEntryFunction = const WindowEntry* (*)();

}  // namespace islet::app
