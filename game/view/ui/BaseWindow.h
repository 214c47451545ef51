#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/view/ui/WindowType.h"

namespace islet {

class MaskItemView;
class Node;
class OpacityGroup;
class WindowInfo;

// The base of every window: a behaviour on the root of a window template. The window manager
// creates one instance per window class on first request (hidden, never destroyed) and opens
// and closes it by name; the window runs its hooks, its open and close animations (on real
// time, so a paused game still animates its windows) and holds its backdrop while open.
//
// Hook contract for subclasses: InitCtrl finds child controls (once, at creation; it must cope
// with no world being loaded); InitMsg registers listeners and button handlers at each open,
// ClearMsg removes exactly those at each close; OnPreOpen refreshes content before the window
// shows; OnOpen runs when the open animation ends; OnPreClose runs before the close animation;
// OnClose runs when it ends and must finish by calling BaseWindow::OnClose.
class BaseWindow : public Behaviour {
 public:
  BaseWindow() = default;
  // Copies (instances of a template) start closed, with no backdrop and no animation.
  BaseWindow(const BaseWindow& o) : Behaviour(o) {}
  ~BaseWindow() override;

  // The window's name: the name of its class ("MainWindow"), its key in the window manager.
  std::string WindowName() const { return TypeName(); }
  // The template's settings, cached at first read. A node without them gets defaults (warned).
  WindowInfo* windowInfo();
  // True from the start of DoOpen to the start of DoClose.
  bool HasOpen() const { return hasOpen; }
  // The running open or close animation whose end runs OnOpen / OnClose (empty when none).
  const TweenHandle& Tweener() const { return tweener; }
  // The backdrop held while open, or null.
  MaskItemView* Mask() const { return mask.get(); }
  // The empty-area close button made at creation, or null.
  Node* EmptyClose() const { return emptyClose.Get(); }
  OpacityGroup* CanvasGroup() const { return canvasGroup; }

  // The creation step: AddClose, InitCtrl, then the opacity control (added when missing).
  void Awake() final;

  void OnDestory() { DestroyUI(); }
  // The open sequence: reset, OnPreOpen, InitMsg, show, open animation, backdrop. Does nothing
  // when already open. Called by WindowMgr::OpenWindow.
  void DoOpen();
  // The close sequence: ClearMsg, OnPreClose, then the close animation (with needPlay) or
  // OnClose at once. Does nothing when not open. Called by WindowMgr::CloseWindow.
  void DoClose(bool needPlay);
  // Local position openPos, scale 1, opacity 1.
  void ResetWindow();
  void PlayOpenAnim();
  void PlayCloseAnim();
  // With a mask set: gives back a backdrop still held, then takes one behind the window.
  void AddMask();
  // With closeOnEmpty set, once: the full-window "EmptyClose" button as first child, whose tap
  // closes this window. A missing template is logged by the loader and skipped.
  void AddClose();

  virtual void InitCtrl() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  // Gives the backdrop back and hides the window.
  virtual void OnClose();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  // Closes this window through the window manager.
  virtual void CloseWindow();

 private:
  // Stops every tween of the running animation, not only the one that runs the hook, so an
  // interrupted two-part animation leaves nothing behind.
  void StopAnim();
  void PlayAnim(OpenAnimType type, bool opening);
  void ReleaseMask();

  Weak<Node> emptyClose;
  // Shared with the window manager, so a backdrop still held when the manager forgets its
  // list (Clear) can be given back safely.
  std::shared_ptr<MaskItemView> mask;
  WindowInfo* m_windowInfo = nullptr;
  bool hasOpen = false;
  TweenHandle tweener;
  std::vector<TweenHandle> animTweens_;
  OpacityGroup* canvasGroup = nullptr;
};

}  // namespace islet
