#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/TempDir.h"
#include "support/IsletProgram.h"
#include "support/VirtualDisplay.h"

namespace islet::test {
namespace {

// The window on a machine without a sound card (OpenAL Soft limited to OSS, which none has
// now): the game plays, silently, and says so in one line, with nothing of what the sound
// system said while looking for a card.
TEST(PlaySoundTest, WithoutAnAudioDeviceTheGamePlaysSilentlyInOneLine) {
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  app::TempDir dir;
  ProgramRun run = RunIslet("play --data-dir " + dir.Path().string(),
                            "DISPLAY=" + display.Name() + " ALSOFT_DRIVERS=oss timeout -s INT 3", true);
  EXPECT_NE(run.out.find("islet: playing in a window"), std::string::npos) << run.out;
  std::istringstream lines(run.out);
  int said = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find("AL lib"), std::string::npos) << line;
    EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
    said += line.find("no audio device: the game plays silently") != std::string::npos;
  }
  EXPECT_EQ(said, 1) << run.out;
}

}  // namespace
}  // namespace islet::test
