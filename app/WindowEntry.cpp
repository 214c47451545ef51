// The window module's side of WindowModule.h: hands the program the play window's calls.
#include "app/WindowModule.h"

extern "C" __attribute__((visibility("default"))) const islet::app::WindowEntry* islet_window_entry() {
  using namespace islet::app;
  static const WindowEntry entry{&PlayInWindow, &TakeScreenshot, &RecordAudio};
  return &entry;
}
