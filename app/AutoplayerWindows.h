#pragma once

namespace islet::app {

// What the autoplayer's window handling did this turn.
enum class WindowTurn {
  None,     // no window asked for anything; the autoplayer goes on with its play
  Acted,    // it pressed something
  Waiting,  // an advertisement is playing; nothing may be pressed until its reward
};

// The autoplayer's hands for the windows that come to a player rather than being opened: the
// ad window on each of its panels (the offline reward is collected, an offer is watched when
// offers are taken and an ad is ready, else the window is closed), the ad offers on the HUD
// (opened only when offers are taken), and the end screen's restart (only when asked). Every
// press goes through SimPlayer as a finger would.
class AutoplayerWindows {
 public:
  // The ad window and the end screen.
  static WindowTurn Handle(bool takeOffers, bool restartAtEnd);
  // Opens an offer shown on the HUD's ad strip; false when none is shown.
  static bool TakeHudOffer();
};

}  // namespace islet::app
