#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "game/model/framework/Singleton.h"
#include "game/view/ui/BaseWindow.h"
#include "game/view/ui/MaskItemView.h"

namespace islet {

class Node;

// Creates every window on first request from its template "ui/Win_<name>", keeps it for the
// whole run and opens and closes it by name. It also keeps the dimming backdrops, handed to
// masked windows while they are open, and the list of open windows in opening order.
// Everything runs on the main thread; hooks run synchronously inside OpenWindow and
// CloseWindow and may open or close other windows.
class WindowMgr : public Singleton<WindowMgr> {
 public:
  // Called with (window name, true) when a window is opened and (name, false) when it starts
  // closing; the simulator's timeline listens here.
  using WindowListener = std::function<void(const std::string&, bool opened)>;

  void Init() {}
  // Forgets every window, open name and backdrop; the scene nodes stay, and a window still
  // holding a backdrop gives it back when it closes.
  void Clear();

  template <class T>
  void OpenWindow() { OpenWindow(std::string(T::kTypeName)); }
  // Opens the named window: closes the other open windows of its group (group 0 never), puts
  // it above the other windows of its layer and runs its open sequence. Opening an open window
  // does nothing; a window that cannot be made logs "open window fail window is null <name>".
  void OpenWindow(const std::string& name);
  template <class T>
  void CloseWindow() { CloseWindow(std::string(T::kTypeName)); }
  // Closes the named window (creating it hidden if it was never requested). Closing a closed
  // window does nothing; a window that cannot be made is logged as for opening.
  void CloseWindow(const std::string& winName);
  // Closes every open window of that group, in opening order.
  void CloseGroupWindow(int group);

  // The window of that name, created hidden on first request; null when it could not be made
  // (remembered, so later requests give null without trying again).
  BaseWindow* GetWindow(const std::string& name);
  // A new window from "ui/Win_<winName>", named "Win_<winName>", hidden, on its layer; null
  // (logged) when the template is missing or carries no window behaviour.
  BaseWindow* InstantiateWin(const std::string& winName);
  // Puts the window under the layer root of its windowType.
  void WinSetParent(BaseWindow* win);
  // A free backdrop (made from "ui/Prefab/WindowMask" when none is free) placed directly under
  // the window node; null when the template is missing (logged by the loader).
  std::shared_ptr<MaskItemView> GetMaskView(Node* winTR);

  // Names of the open windows, in opening order.
  const std::vector<std::string>& OpenList() const { return openList; }
  bool IsOpen(const std::string& name) const;
  // Every backdrop made so far, free and in use.
  const std::vector<std::shared_ptr<MaskItemView>>& MaskItemViews() const { return maskItemViewList; }

  void AddWindowListener(WindowListener fn) { listeners_.push_back(std::move(fn)); }

 private:
  void Notify(const std::string& name, bool opened);

  OrderedMap<std::string, Weak<BaseWindow>> allList;
  std::vector<std::string> openList;
  std::vector<std::shared_ptr<MaskItemView>> maskItemViewList;
  std::vector<WindowListener> listeners_;
};

}  // namespace islet
