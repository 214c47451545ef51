#pragma once
#include <string>
#include <string_view>

namespace islet {
class Node;
}

namespace islet::app {

// What a finger did to a button or a scene node.
enum class TouchResult {
  Done,       // the listeners ran
  Ignored,    // the target exists but a finger cannot use it (hidden, not interactable)
  NoWindow,   // the window is not open
  NoTarget,   // nothing at that path
};

// The simulator's hands: everything the scripts and the autoplayer do to the game goes through
// here, as a player would do it, through the real buttons and colliders. Paths may use the
// indexed segment NAME#N and, in the build and upgrade lists, #@TASKNAME for the item of a task.
class SimPlayer {
 public:
  // The node at `path` below the open window's node; null when the window is closed or the
  // path finds nothing.
  static Node* FindInWindow(const std::string& window, std::string_view path);
  // Clicks the button at `path` in an open window.
  static TouchResult Click(const std::string& window, std::string_view path);
  // Clicks the button on `node` as a finger would (NoTarget without a button).
  static TouchResult ClickNode(Node* node);
  // Taps the scene node at `path` from the scene root.
  static TouchResult Tap(std::string_view path);
  // Taps worker `index` of the loaded world (its scene object).
  static TouchResult TapWorker(int index);
  // Taps the fill marker "reclamation_<index>".
  static TouchResult TapMarker(int index);
  // The first active descendant of `root` (itself included) named `name`; null when none.
  static Node* FindByName(Node* root, std::string_view name);
  // A short word for failure messages.
  static const char* Describe(TouchResult r);
};

}  // namespace islet::app
