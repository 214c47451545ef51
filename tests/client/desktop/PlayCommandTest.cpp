#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/TempDir.h"
#include "client/gl/ImageFile.h"
#include "engine/prefs/PrefsStore.h"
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

// A save that cannot be written stops the window's game before it begins: the window says so
// in a red line across its top, in the player's language, for a few seconds, and the exit is 1;
// a shot of that window is the notice over an empty frame.
TEST(PlayCommandTest, ASaveThatCannotBeWrittenIsSaidInTheWindowBeforeItCloses) {
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb could not start (scripts/setup installs it)";
  app::TempDir dir;
  const std::filesystem::path data = dir.Path() / "data";
  std::filesystem::create_directories(data / PrefsStore::kFileName);  // a folder where the store belongs
  const std::string env = "DISPLAY=" + display.Name();

  // The notice's band, top row first: its left edge red, and the text drawn across it differs
  // from one language to the other.
  std::vector<std::vector<unsigned char>> bands;
  for (const char* lang : {"en", "zh"}) {
    SCOPED_TRACE(lang);
    const std::string shot = (dir.Path() / (std::string(lang) + ".png")).string();
    ProgramRun run = RunIslet(std::string("play --size 450x800 --lang ") + lang + " --data-dir " + data.string() +
                                  " --screenshot " + shot,
                              env, true);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(data.string()), std::string::npos) << run.out;
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::string error;
    ASSERT_TRUE(client::ReadImageRgba(shot, w, h, rgba, error)) << error;
    ASSERT_EQ(w, 450);
    const unsigned char* edge = &rgba[(5 * 450 + 5) * 4];
    EXPECT_GT(edge[0], edge[1] + 60) << "the band is red";
    bands.emplace_back(rgba.begin(), rgba.begin() + 30 * 450 * 4);
  }
  EXPECT_NE(bands[0], bands[1]) << "the notice reads the same in both languages";

  // Played: the notice stays a few seconds, then the program ends by itself with 1 (a kill at
  // the time limit would give no status), having played nothing.
  ProgramRun run = RunIslet("play --lang zh --data-dir " + data.string(), env + " timeout -s KILL 60", true);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find(data.string()), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("playing in a window"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(data / "analytics.jsonl"));
}

}  // namespace
}  // namespace islet::test
