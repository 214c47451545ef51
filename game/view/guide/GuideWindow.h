#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class Node;
class UiRect;

// The guide's overlay: a finger beside the one thing to tap next ("Root/Guide/Click": its
// "Finger" tapping towards the target from below, or from above for a target in the lower
// half of the screen, and its "Label" of instruction to the side, both clear of the target's
// rectangle and so of its label) or, for the zoom step, two spreading fingers in the middle of
// the screen ("Root/Guide/ScaleHand"). "Root/Guide" itself sits on the target. GuideMgr
// opens and closes it; while it is shown and a step runs, it follows the step's target every
// frame: a HUD button, the first items of the build and upgrade lists, or a world object (the
// island-filling sign, a worker waiting to be rescued) seen through the main camera. It never
// catches a pointer: taps go through it to what it points at.
class GuideWindow : public BaseWindowWrapper<GuideWindow> {
 public:
  static constexpr const char* kTypeName = "GuideWindow";
  // Canvas units between the target's edge and the fingertip at rest; more than the finger's
  // tap reaches, so that it never touches the target.
  static constexpr float kHandGap = 24.0f;
  // The island-filling sign's hand points this far above the sign (world units).
  static constexpr float kBrandOffset = 1.0f;
  // The rescue hand sits this far below the worker's screen point (canvas units).
  static constexpr float kRescueOffset = 50.0f;

  GuideWindow() = default;
  // Copies (instances of the template) start empty; InitCtrl finds their parts.
  GuideWindow(const GuideWindow& o) : BaseWindowWrapper<GuideWindow>(o) {}

  // True between OnOpen and OnClose.
  bool IsOpen() const { return isOpen; }
  // The hand's placement; null when the template lacks "Root/Guide".
  UiRect* GuideRT() const { return guideRT; }
  Node* ClickHand() const { return clickHand.Get(); }
  Node* ScaleHand() const { return scaleHand.Get(); }
  // The world object the hand follows for the sign and rescue steps; null otherwise.
  Node* ToGuideGO() const { return toGuideGO.Get(); }

  void InitCtrl() override;
  void OnOpen() override;
  void OnClose() override;
  void Update() override;
  // Moves the hand to the current step's target; steps without a target leave it where it is.
  void RefreshGuidePos();

 private:
  void PlaceAtWorld(const Vector3& uiWorldPos);
  // Where the finger comes from: above or below its target, or whichever leaves the target
  // on screen (from above for one low on the screen, the HUD's buttons).
  enum class Approach { Either, FromAbove, FromBelow };
  // Puts the finger and its label beside a UI target the guide sits on (null: a point).
  void LayHand(const Node* target, Approach approach = Approach::Either);
  void PlaceAtCanvas(const Vector3& canvasPos);
  // The node of the first worker waiting to be rescued, or null.
  static Node* WaitRescueCharacter();

  UiRect* guideRT = nullptr;
  bool isOpen = false;
  Weak<Node> clickHand;
  Weak<Node> finger;
  Weak<Node> label;
  Weak<Node> scaleHand;
  Weak<Node> toGuideGO;
};

}  // namespace islet
