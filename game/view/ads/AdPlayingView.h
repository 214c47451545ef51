#pragma once
#include <string>

#include "engine/core/Object.h"

namespace islet {

class Node;
class UiImage;
class UiText;

// What the ad window shows while the advertisement its panel started plays: a screen over the
// panel with a countdown of the seconds left and a bar of the part watched, then, when it ends
// without a reward, one line saying so for a moment (an earned reward closes the window as
// before). It only reads the ad service and only draws: the screen catches no pointer, and
// whether a button can be used is the service's modal state as it always was.
//
// The template's "Playing" child of the window holds "txtTitle", "txtCountdown",
// "Bar/Fill" (a filled image) and "txtResult".
class AdPlayingView {
 public:
  // How long the line about an advertisement that ended without a reward stays (seconds).
  static constexpr float kResultSeconds = 1.5f;
  static constexpr const char* kClosedText = "Closed before the end: no reward";
  static constexpr const char* kFailedText = "The advertisement could not be shown";

  // Finds the parts under `window` (a window without them shows nothing).
  explicit AdPlayingView(Node* window);

  // Call every frame while the window is open, with the placement of its shown panel.
  void Refresh(const std::string& placement);
  // Hides the screen and forgets what played (the window closed).
  void Reset();

 private:
  void ShowResult(const char* text, double now);

  Weak<Node> root;
  UiText* txtTitle = nullptr;
  UiText* txtCountdown = nullptr;
  UiText* txtResult = nullptr;
  UiImage* imgFill = nullptr;
  // The service's counts for the placement when last looked at: a rise is an ending to show.
  std::string placementSeen;
  int closedSeen = 0, failedSeen = 0, earnedSeen = 0;
  bool earned = false;
  double resultUntil = -1;
};

}  // namespace islet
