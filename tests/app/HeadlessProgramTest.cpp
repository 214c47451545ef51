#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "support/IsletProgram.h"

namespace islet::test {
namespace {

// Every library the dynamic loader brings in, dlopen's included, as LD_DEBUG=files names them.
std::vector<std::string> LoadedLibraries(const std::string& out) {
  std::vector<std::string> files;
  static const std::regex line(R"(file=([^ ]+) \[0\];  (needed by|dynamically loaded by))");
  for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) files.push_back((*it)[1]);
  return files;
}

// The commands that draw nothing load no window, display or GL library, directly or through
// a module; `play` does, through the window module.
TEST(HeadlessProgramTest, OnlyPlayLoadsTheWindow) {
  app::TempDir dir;
  const std::string data = " --data-dir " + dir.Path().string();
  static const std::regex window(R"(SDL|X11|xcb|wayland|libGL|EGL|GLES|islet_window)", std::regex::icase);
  for (const std::string& args : {std::string("--version"), "sim --until main" + data, "state" + data,
                                  std::string("check"), std::string("tables"),
                                  std::string("nav --scene Prefab/World/World_0")}) {
    ProgramRun run = RunIslet(args, "LD_DEBUG=files", true);
    EXPECT_EQ(run.status, 0) << args << "\n" << run.out.substr(0, 2000);
    std::vector<std::string> files = LoadedLibraries(run.out);
    EXPECT_FALSE(files.empty()) << args << ": LD_DEBUG said nothing";
    for (const std::string& f : files) EXPECT_FALSE(std::regex_search(f, window)) << args << " loads " << f;
  }
  // (A screenshot draws offscreen, so it needs the window without a display.)
  ProgramRun play = RunIslet("play --size 100x100 --screenshot " + (dir.Path() / "shot.png").string() + data,
                             "LD_DEBUG=files DISPLAY= timeout -s INT 60", true);
  std::vector<std::string> files = LoadedLibraries(play.out);
  EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const std::string& f) {
    return f.find("islet_window.so") != std::string::npos;
  })) << play.out.substr(0, 2000);
}

}  // namespace
}  // namespace islet::test
