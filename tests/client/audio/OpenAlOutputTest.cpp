#include "client/audio/OpenAlOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/TempDir.h"
#include "client/audio/WavFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet::client {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;


// The loudest sample from `from` seconds on (OpenAL fades a voice out over its next mixing
// block, some tens of milliseconds, when it is paused or turned down, rather than cutting it
// with a click).
float Peak(const std::vector<float>& mix, double from = 0) {
  float p = 0;
  for (size_t i = 2 * static_cast<size_t>(from * kRate); i < mix.size(); ++i) p = std::max(p, std::abs(mix[i]));
  return p;
}

class OpenAlOutputTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    std::string error;
    output = std::make_unique<CurrentOutput>(OpenAlOutput::OpenLoopback(kRate, error));
    ASSERT_TRUE(output->Get()) << error;
  }
  void TearDown() override {
    node = nullptr;
    test::EngineTest::TearDown();
    output.reset();
  }
  AudioSource& Source(int voices) {
    node = Node::Create("speaker");
    auto* s = node->AddComponent<AudioSource>();
    s->voiceCount = voices;
    return *s;
  }
  std::vector<float> Render(double seconds) {
    std::vector<float> mix;
    output->Get()->Render(static_cast<int>(seconds * kRate), mix);
    return mix;
  }
  std::unique_ptr<CurrentOutput> output;
  Node* node = nullptr;
};

// Effects overlap up to the pool's size; a further one takes the voice started longest ago.
TEST_F(OpenAlOutputTest, OneShotsOverlapOnThePoolAndTheOldestVoiceIsTaken) {
  AudioSource& s = Source(2);
  s.PlayOneShot("Sound/area_rise.ogg");
  s.PlayOneShot("Sound/boat_stage.ogg");
  Render(0.1);
  EXPECT_TRUE(s.IsPlaying());
  s.PlayOneShot("Sound/complete.ogg");
  ASSERT_EQ(output->Get()->Starts().size(), 3u);
  Render(1.0);  // boat_stage (0.9 s) is over; complete took area_rise's voice and is still on
  EXPECT_TRUE(s.IsPlaying());
  Render(0.2);
  EXPECT_FALSE(s.IsPlaying());
}

// Pause holds every voice where it is; mute and volume change what plays at once.
TEST_F(OpenAlOutputTest, PauseMuteAndVolumeApplyToWhatPlays) {
  AudioSource& s = Source(1);
  s.clip = "Sound/music_loop.ogg";
  s.loop = true;
  s.Play();
  float full = Peak(Render(2));
  ASSERT_GT(full, 0.05f);
  s.SetPaused(true);
  EXPECT_EQ(Peak(Render(0.5), 0.05), 0.f);
  EXPECT_TRUE(s.IsPlaying());
  s.SetPaused(false);
  s.SetMute(true);
  EXPECT_EQ(Peak(Render(0.5), 0.05), 0.f);
  s.SetMute(false);
  s.SetVolume(0.5f);
  float half = Peak(Render(2));
  EXPECT_GT(half, 0.f);
  EXPECT_LT(half, full * 0.75f);
}

// A sound file that does not decode is named once and stays silent; the others still play.
TEST_F(OpenAlOutputTest, ABrokenFileWarnsOnceAndTheRestPlayOn) {
  app::TempDir dir;
  fs::create_directories(dir.Path() / "Sound");
  std::ofstream(dir.Path() / "Sound" / "chop.ogg", std::ios::binary) << "not a sound";
  fs::copy_file(fs::path(ISLET_CONTENT_DIR) / "Sound" / "claim.ogg", dir.Path() / "Sound" / "claim.ogg");
  test::ScopedContentRoot root(dir.Path());
  LogCapture log;
  AudioSource& s = Source(2);
  s.PlayOneShot("Sound/chop.ogg");
  s.PlayOneShot("Sound/chop.ogg");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound/chop.ogg"));
  EXPECT_EQ(Peak(Render(0.2)), 0.f);
  s.PlayOneShot("Sound/claim.ogg");
  EXPECT_GT(Peak(Render(0.2)), 0.05f);
}

TEST(WavFileTest, WhatIsWrittenReadsBackClippedToFullScale) {
  app::TempDir dir;
  std::string path = (dir.Path() / "a.wav").string();
  ASSERT_TRUE(WriteWav(path, {kRate, 2, {0.f, 0.5f, -0.25f, 1.5f}}));
  auto wav = ReadWav(path);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->rate, kRate);
  EXPECT_EQ(wav->channels, 2);
  ASSERT_EQ(wav->samples.size(), 4u);
  EXPECT_NEAR(wav->samples[1], 0.5f, 1e-4);
  EXPECT_NEAR(wav->samples[2], -0.25f, 1e-4);
  EXPECT_FLOAT_EQ(wav->samples[3], 1.f);
  EXPECT_FALSE(ReadWav((dir.Path() / "missing.wav").string()));
}

}  // namespace
}  // namespace islet::client
