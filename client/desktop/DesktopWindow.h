#pragma once
#include <memory>
#include <string>

#include "client/gl/GlRenderer.h"
#include "client/scene/DrawList.h"
#include "client/scene/DrawListBuilder.h"
#include "client/scene/WheelPinch.h"
#include "engine/ui/UiStrings.h"

union SDL_Event;
struct SDL_Window;

namespace islet::client {

// The game in a desktop window (SDL2 with an OpenGL ES 2 context). The mouse is the player's
// finger (finger 0, y flipped to the engine's bottom-left origin), the wheel a two-finger
// pinch around the cursor, focus changes and the close button the platform's focus and quit.
// The window never changes the game itself: it feeds Input and draws what the trees say.
class DesktopWindow {
 public:
  struct Options {
    int width = 450, height = 800;
    bool hidden = false;  // for screenshots: drawn but not shown (offscreen without a display)
  };
  enum class Failure { None, NoDisplay, Other };

  // Opens the window, or gives null with `failure` and `error` saying why (no display; a
  // missing font, naming the package to install; a context that cannot be made).
  static std::unique_ptr<DesktopWindow> Open(const Options& options, Failure& failure, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Draws the texts through the strings table of `language` (until then, their ids). False with
  // `error` saying why when there is no such table; the texts are drawn as before.
  bool SetLanguage(const std::string& language, std::string& error);
  // Tells Input the drawable size; call once the game's session exists (and after a reboot).
  void ApplyScreenSize();
  // Handles every queued window event; false once the window was closed.
  bool PumpEvents();
  void HandleEvent(const SDL_Event& e);
  // Call before each game step: feeds the next stage of a pinch under way.
  void BeforeStep();
  // Builds the draw list of the live scene, draws it and presents it.
  void Render();
  // A line drawn across the top of the screen over everything else (what the player must know
  // now: the progress is not being saved), its text id drawn through the strings table; an
  // empty id takes it away.
  void SetNotice(std::string id) { notice_ = std::move(id); }
  // The pixels of the last drawn frame as a PNG; false when it cannot be written.
  bool SaveScreenshot(const std::string& path);

  const DrawList& LastDrawList() const { return list_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  GlRenderer& Renderer() { return *renderer_; }
  bool Closed() const { return closed_; }
  // Presses of the left button (a touch arrives as one) since the window opened.
  int Presses() const { return presses_; }

 private:
  DesktopWindow() = default;
  void Draw();
  void AddNotice();
  Vector2 ToScreen(int x, int y) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;  // released while its context is current
  UiStrings strings_;
  DrawListBuilder builder_;
  DrawList list_;
  int width_ = 0, height_ = 0;
  bool closed_ = false;
  bool hidden_ = false;
  int swapInterval_ = -1;
  bool mouseDown_ = false;
  int presses_ = 0;
  WheelPinch pinch_;
  std::string notice_;
};

}  // namespace islet::client
