#include "app/SoundCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/TempDir.h"
#include "game/view/framework/SoundCatalog.h"
#include "support/IsletProgram.h"
#include "support/ScopedContentRoot.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

TEST(SoundCheckTest, EverySoundTheGameNamesIsShippedDecodesAndFitsItsKind) {
  EXPECT_FALSE(SoundCatalog().empty());
  EXPECT_EQ(CheckSounds(), std::vector<std::string>{});
}

// A sound missing, one that is not Ogg Vorbis and one far too long for its kind are each named
// by `islet check`, which then fails.
TEST(SoundCheckTest, CheckNamesEachBadSound) {
  TempDir dir;
  fs::path content = dir.Path() / "content";
  fs::copy(ISLET_CONTENT_DIR, content, fs::copy_options::recursive);
  fs::path sounds = content / "Sound";
  fs::remove(sounds / "chop.ogg");
  std::ofstream(sounds / "claim.ogg", std::ios::binary | std::ios::trunc) << "OggS but not really";
  fs::copy_file(sounds / "music_loop.ogg", sounds / "ui_tap.ogg", fs::copy_options::overwrite_existing);

  test::ProgramRun run = test::RunIslet("check --content-dir " + content.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("sounds: 3 problems"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Sound/chop.ogg: missing"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Sound/claim.ogg: not a readable Ogg Vorbis stream"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Sound/ui_tap.ogg: lasts 16.000 s, not 0.05 to 0.3 s"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace islet::app
