/*
 * Starts the play command as a separate process under different display settings and checks its
 * exit status, messages and screenshot file. Bad usage gives 2, a missing font gives 1 and a
 * written picture gives 0. The environment text passed to RunIslet selects no display, a virtual
 * one or a font path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "support/IsletProgram.h"
#include "support/VirtualDisplay.h"

namespace islet::test {
namespace {

TEST(PlayCommandTest, BadSizesAndScreenshotPathsAreBadUsage) {
  app::TempDir dir;
  const std::string shot = (dir.Path() / "a.png").string();
  // Each entry has one fault, such as a zero size, a size without a height, a directory as the
  // picture's path, or a frame count without a screenshot.
  for (const std::string& args : std::vector<std::string>{"play --size 0x0 --headless", "play --size 450 --headless",
                                  "play --size 99999x800 --headless", "play --screenshot /nonexistent/dir/a.png",
                                  "play --screenshot " + dir.Path().string(), "play --screenshot " + dir.Path().string() + "/a.txt",
                                  "play --frames 5", "play --screenshot " + shot + " --frames 0"}) {
    ProgramRun run = RunIslet(args, "DISPLAY=", true);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    EXPECT_NE(run.out.find("usage:"), std::string::npos) << args;
  }
}

TEST(PlayCommandTest, WithoutADisplayThePlayFallsBackToHeadlessInOneLine) {
  app::TempDir dir;
  // The timeout prefix sends an interrupt after 2 seconds, since this play has no frame limit to
  // end it. The exit status is left unchecked.
  ProgramRun run = RunIslet("play --data-dir " + dir.Path().string(), "DISPLAY= WAYLAND_DISPLAY= timeout -s INT 2", true);
  EXPECT_NE(run.out.find("islet: no display (DISPLAY is not set); running headless\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("islet: running headless; Ctrl-C quits"), std::string::npos) << run.out;
}

TEST(PlayCommandTest, AScreenshotIsWrittenAndAMissingFontIsNamed) {
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb could not start (scripts/setup installs it)";
  app::TempDir dir;
  const std::string shot = (dir.Path() / "hud.png").string();
  ProgramRun run = RunIslet("play --frames 3 --size 120x200 --screenshot " + shot, "DISPLAY=" + display.Name(), true);
  EXPECT_EQ(run.status, 0) << run.out;
  std::string png = FileBytes(shot);
  ASSERT_GT(png.size(), 8u);
  // A PNG begins with one non-text byte and then these three letters, hence the offset of 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");

  // Without any display the picture is drawn offscreen.
  std::filesystem::remove(shot);
  // The first picture was removed, so the check below can pass only on a newly written one.
  run = RunIslet("play --frames 3 --size 120x200 --screenshot " + shot, "DISPLAY= WAYLAND_DISPLAY=", true);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(FileBytes(shot).substr(1, 3), "PNG");

  run = RunIslet("play --screenshot " + shot, "DISPLAY=" + display.Name() + " ISLET_FONT=/nonexistent.ttc", true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("install the Debian package fonts-noto-cjk"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace islet::test
