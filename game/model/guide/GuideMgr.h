#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/model/framework/Singleton.h"
#include "game/model/guide/GuideType.h"

namespace islet {

// The tutorial guide's brain: it decides when one of the seven first steps starts, pauses while
// the step's window is not on screen, resumes and ends, and remembers finished steps in the
// store (one int per step under the step's name, 1 = finished; "GuideOver" = 1 when all are).
// Other parts drive it only through the bus (CheckGuide, CurGuideOver, StopGuide, OpenWindow,
// CloseWindow) and read IsInGuide / CurGuideType / CheckTheGuideIsOver. The hand itself is
// GuideWindow, which shows and hides on this manager's GuideHandShow and GuideHandHide.
class GuideMgr : public Singleton<GuideMgr> {
 public:
  static constexpr int GUIDE_COUNT = 7;
  static constexpr const char* GUIDE_OVER = "GuideOver";
  // The task whose first Food price makes the upgrade button's step due.
  static constexpr int kLevelUpPriceTaskId = 200;

  // Reads "GuideOver" and starts listening. Called once by the boot.
  void Init();
  // Stops listening.
  void Clear() { ClearMsg(); }
  void InitMsg();
  void ClearMsg();

  // Starts `type` when it is due: not finished, no other step running (else it is queued), its
  // condition holds. A step whose window is not open starts paused. Values outside the seven
  // steps are ignored.
  void CheckGuide(GuideType type);
  void OnCheckGuide(const Objs& objs);
  // The current step is done: stores its result, hides the hand, tries the first queued step
  // and recomputes IsGuideOver.
  void OnCurGuideOver(const Objs& objs);
  // Pauses: the hand is hidden until ContinueGuide or the next CheckGuide.
  void StopGuide();
  void OnStopGuide(const Objs&) { StopGuide(); }
  // Resumes the paused step: the hand shows again.
  void ContinueGuide();
  // A full-screen window opened: pauses a running step whose window is no longer open.
  void OnOpenWindow(const Objs& objs);
  // A full-screen window closed: resumes a paused step whose window is open again.
  void OnCloseWindow(const Objs& objs);

  // The window that must be open for the current step; "" for None and unknown values.
  std::string GetInWindow() const { return GetInWindow(curGuideType); }
  static std::string GetInWindow(GuideType type);
  // The stored int under the step's name is 1.
  static bool CheckTheGuideIsOver(GuideType type);
  // IsGuideOver = every step is finished; stored under "GuideOver" as 1 or 0.
  void CheckGuideOver();
  // After a world switch: every step but the rescue stored as finished, "GuideOver" = 0.
  void SetGuideOver();

  GuideType CurGuideType() const { return curGuideType; }
  bool IsInGuide() const { return isInGuide; }
  bool IsGuideOver() const { return isGuideOver; }
  bool IsStop() const { return isStop; }
  // Running now with `type` as its step (what the buttons ask before posting CurGuideOver).
  bool IsCurGuide(GuideType type) const { return isInGuide && curGuideType == type; }
  const std::vector<GuideType>& CheckGuideList() const { return checkGuideList; }
  // Whether the window of that name is on screen; asked of the window manager, wired by the
  // boot. Without one no window counts as open, so every step waits paused.
  using WindowQuery = std::function<bool(const std::string& name)>;
  void SetWindowQuery(WindowQuery query) { windowOpen = std::move(query); }

 private:
  // The bus messages this listens to, in registration order.
  static const Send::Listener<GuideMgr> kListeners[];
  static bool IsStep(GuideType type);
  // The step's own moment has come (the table of conditions); false for unknown values.
  static bool ConditionHolds(GuideType type);
  bool StepWindowOpen() const;
  void OpenHand();
  void CloseHand();

  WindowQuery windowOpen;
  GuideType curGuideType = GuideType::None;
  bool isInGuide = false;
  bool isGuideOver = false;
  bool isStop = false;
  std::vector<GuideType> checkGuideList;
};

}  // namespace islet
