#pragma once
#include <string>
#include <vector>

#include "game/view/ui/BaseWindowWrapper.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet::test {

// Every hook any probe window ran, as "<window>.<hook>", in order.
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

// The hooks one window ran, in order.
inline std::vector<std::string> HooksOf(const std::string& window) {
  std::vector<std::string> out;
  for (const std::string& line : HookLog())
    if (line.rfind(window + ".", 0) == 0) out.push_back(line.substr(window.size() + 1));
  return out;
}

inline constexpr const char* kProbeNames[] = {"Plain",  "ModalWin", "GroupA", "GroupB",    "Masked",
                                              "Masked2", "Fader",    "Slider", "CustomWin", "EmptyWin"};

// A window that records its hooks; the templates tests/fixtures/windows/ui/Win_<name> set
// what each one is for (its group, animation, backdrop).
template <int N>
class Probe : public BaseWindowWrapper<Probe<N>> {
 public:
  static constexpr const char* kTypeName = kProbeNames[N];

  void InitCtrl() override { Record("InitCtrl"); }
  void OnPreOpen() override { Record("OnPreOpen"); }
  void OnOpen() override { Record("OnOpen"); }
  void OnPreClose() override { Record("OnPreClose"); }
  void OnClose() override {
    Record("OnClose");
    BaseWindow::OnClose();
  }
  void InitMsg() override { Record("InitMsg"); }
  void ClearMsg() override { Record("ClearMsg"); }

 private:
  static void Record(const char* hook) { HookLog().push_back(std::string(kTypeName) + "." + hook); }
};

using Plain = Probe<0>;
using ModalWin = Probe<1>;
using GroupA = Probe<2>;
using GroupB = Probe<3>;
using Masked = Probe<4>;
using Masked2 = Probe<5>;
using Fader = Probe<6>;
using Slider = Probe<7>;
using CustomWin = Probe<8>;
using EmptyWin = Probe<9>;

// Windows made from the probe templates, on a UI root of their own.
class WindowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    HookLog().clear();
  }
  static WindowMgr& Windows() { return WindowMgr::Instance(); }

  ScopedContentRoot content_{ScopedContentRoot::Fixture("windows")};
};

}  // namespace islet::test
