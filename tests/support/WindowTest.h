#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "client/desktop/DesktopWindow.h"
#include "support/VirtualDisplay.h"

namespace islet::test {

// A test on `Base` (an engine or game harness) with a hidden 450 x 800 window on a virtual
// display of the suite's own: the window system stays connected to one display for the
// process. OpenWindow fails the test when the display or the window cannot be had.
template <class Base>
class WindowTest : public Base {
 protected:
  static void SetUpTestSuite() { display_ = new VirtualDisplay(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void OpenWindow() {
    ASSERT_FALSE(display_->Name().empty()) << "Xvfb could not start (scripts/setup installs it)";
    setenv("DISPLAY", display_->Name().c_str(), 1);
    client::DesktopWindow::Failure failure;
    std::string error;
    window_ = client::DesktopWindow::Open({450, 800, true}, failure, error);
    ASSERT_TRUE(window_) << error;
  }

  static inline VirtualDisplay* display_ = nullptr;
  std::unique_ptr<client::DesktopWindow> window_;
};

}  // namespace islet::test
