#include "app/PlayWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "client/audio/AudioRecorder.h"
#include "client/audio/WavFile.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/model/bus/Send.h"
#include "game/view/framework/SoundCatalog.h"
#include "game/view/framework/SoundMgr.h"
#include "game/model/framework/SoundSettings.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "support/IsletProgram.h"
#include "support/ScratchDirTest.h"

namespace islet::app {
namespace {

constexpr int kRate = client::AudioRecorder::kRate;
const float kMinusOneDb = std::pow(10.f, -1.f / 20.f);

// A recorded run: the stereo mix and the clips started, with the frame of the mix at which the
// game claimed its first task (-1 when it did not).
struct Take {
  int status = -1;
  client::WavData mix;
  std::vector<client::OpenAlOutput::Started> starts;
  long long claimFrame = -1;

  size_t Frames() const { return mix.samples.size() / 2; }
  float Peak(size_t from = 0, size_t to = SIZE_MAX) const {
    float peak = 0;
    for (size_t i = 2 * from; i < std::min(mix.samples.size(), 2 * to); ++i) peak = std::max(peak, std::abs(mix.samples[i]));
    return peak;
  }
  std::vector<int64_t> StartsOf(const std::string& name) const {
    std::vector<int64_t> at;
    for (auto& s : starts)
      if (s.clip == SoundPath(name)) at.push_back(s.frame);
    return at;
  }
};

class AudioRecordTest : public test::ScratchDirTest {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  // Plays the script with nobody else playing, then `seconds` more, with the music and the
  // effects switched as given, and records it.
  Take Record(const std::string& script, double seconds, bool music = true, bool effects = true,
              std::function<void()> eachFrame = {}) {
    client::AudioRecorder recorder;
    EXPECT_TRUE(recorder.Ok()) << recorder.Error();
    WindowPlayOptions run;
    ParsedScript parsed = ParseScript(script);
    EXPECT_FALSE(parsed.error) << (parsed.error ? parsed.error->message : "");
    run.script = parsed.commands;
    run.frames = std::llround(seconds * 30);
    // Each take starts a new game.
    SessionOptions session;
    session.dataDir = dir.Path() / std::to_string(++takes_);
    std::filesystem::create_directory(session.dataDir);
    SimOptions sim = ScriptedFramesRun(session, run);
    sim.onStep = [&, dt = sim.dt] {
      recorder.MixFrame(dt);
      if (eachFrame) eachFrame();
    };
    Take take;
    BroadcastCallBack onClaim = BroadcastCallBack::Make(&take, 0, [&](const Objs&) {
      if (take.claimFrame < 0) take.claimFrame = static_cast<long long>(recorder.Mix().samples.size() / 2);
    });
    sim.onBoot = [&] {
      if (!music) SoundSettings::SetMusicOn(false);
      if (!effects) SoundSettings::SetEffectsOn(false);
      Send::RegisterMsg(SendType::GetNewTask, onClaim);
    };
    {
      SimRunner runner(sim);
      take.status = runner.Run();
    }
    take.mix = recorder.Mix();
    if (recorder.Ok()) take.starts = recorder.Output().Starts();
    return take;
  }
  int takes_ = 0;
};

// The command: a recording lasts its frames and is the same file for the same run; a path in
// a missing folder, without .wav, or beside a screenshot is bad usage.
TEST_F(AudioRecordTest, TheCommandWritesTheSameMixForTheSameRunAndRefusesBadPaths) {
  std::string script = Write("auto.islet", "autoplay on\n").string();
  std::string a = (dir.Path() / "a.wav").string(), b = (dir.Path() / "b.wav").string();
  for (const std::string& out : {a, b}) {
    test::ProgramRun run = test::RunIslet("play --frames 300 --script " + script + " --record-audio " + out);
    ASSERT_EQ(run.status, 0) << run.out;
  }
  auto wav = client::ReadWav(a);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->samples.size(), static_cast<size_t>(2 * 10 * kRate));
  EXPECT_EQ(test::FileBytes(a), test::FileBytes(b));
  for (const std::string& args : {std::string("--record-audio /nonexistent/dir/a.wav"),
                                  "--record-audio " + (dir.Path() / "a.txt").string(),
                                  "--record-audio " + a + " --screenshot " + (dir.Path() / "a.png").string()}) {
    test::ProgramRun run = test::RunIslet("play " + args, "", true);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    EXPECT_NE(run.out.find("usage:"), std::string::npos) << args;
  }
}

constexpr const char* kClaimScript =
    "until main within 10\n"
    "click MainWindow Root/Button/BtnFac/Btn\n"
    "wait 1.5\n"
    "click FacilityWindow 'Root/Scroll View/Viewport/Content/#@tent/Root/build button'";

TEST_F(AudioRecordTest, AClaimIsHeardWithinFiftyMillisecondsOfItsFrame) {
  Take take = Record(kClaimScript, 1, false);
  ASSERT_EQ(take.status, 0);
  ASSERT_GE(take.claimFrame, kRate / 2);
  // The claim's own sound starts in the claim's frame...
  EXPECT_EQ(take.StartsOf("claim"), std::vector<int64_t>{take.claimFrame});
  // ...and the mix, silent before it, sounds within 50 ms of that frame.
  size_t claim = static_cast<size_t>(take.claimFrame);
  EXPECT_EQ(take.Peak(claim - kRate / 4, claim), 0.f);
  size_t onset = claim;
  while (onset < take.Frames() && std::abs(take.mix.samples[2 * onset]) < 0.01f) ++onset;
  EXPECT_LE(onset - claim, static_cast<size_t>(kRate / 20));
}

TEST_F(AudioRecordTest, EachSwitchSilencesItsOwnPart) {
  struct Case {
    bool music, effects;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(::testing::Message() << "music " << c.music << ", effects " << c.effects);
    Take take = Record(kClaimScript, 1, c.music, c.effects);
    size_t musicStarts = take.StartsOf("music_loop").size();
    EXPECT_EQ(musicStarts, c.music ? 1u : 0u);
    EXPECT_EQ(take.starts.size() - musicStarts > 0, c.effects);
    EXPECT_EQ(take.Peak() > 0.01f, c.music || c.effects);
  }
}

TEST_F(AudioRecordTest, TheMusicLoopsWithoutAClickAtItsSeam) {
  Take take = Record("", 20, true, false);
  auto starts = take.StartsOf("music_loop");
  ASSERT_EQ(starts.size(), 1u);
  std::string error;
  auto clip = AudioClip::LoadUncached(SoundPath("music_loop"), error);
  ASSERT_TRUE(clip) << error;
  size_t first = static_cast<size_t>(starts[0]);
  size_t length = static_cast<size_t>(std::llround(clip->Seconds() * kRate));
  size_t seam = first + length;
  ASSERT_LT(seam + 4, take.Frames());
  auto step = [&](size_t i) { return std::abs(take.mix.samples[2 * (i + 1)] - take.mix.samples[2 * i]); };
  float inside = 0, across = 0;
  for (size_t i = first + 4; i + 4 < seam; ++i) inside = std::max(inside, step(i));
  for (size_t i = seam - 4; i < seam + 4; ++i) across = std::max(across, step(i));
  EXPECT_GT(inside, 0.f);
  EXPECT_LE(across, inside);
}

// Losing focus pauses the music and silences the effects until focus comes back.
TEST_F(AudioRecordTest, LosingFocusSilencesTheMixUntilItReturns) {
  Take take = Record("autoplay on\nwait 20\nfocus lost\nwait 3\nfocus gained", 2);
  ASSERT_EQ(take.status, 0);
  size_t lost = 20 * kRate;
  EXPECT_GT(take.Peak(lost - kRate, lost), 0.01f);
  EXPECT_EQ(take.Peak(lost + kRate / 10, lost + 3 * kRate), 0.f);
  EXPECT_GT(take.Peak(lost + 3 * kRate + kRate / 10), 0.01f);
}

// A whole game heard through: each boat stage sounds, the end screen plays its theme once in
// place of the music, and the music comes back with the new world.
TEST_F(AudioRecordTest, TheBoatsStagesAndTheEndAreHeard) {
  Take take = Record("autoplay on\n"
                     "until boat-complete within 7200\n"
                     "until-node GameOverWindow Root/win/btnRestart interactable within 5\n"
                     "click GameOverWindow Root/win/btnRestart",
                     3);
  ASSERT_EQ(take.status, 0);
  EXPECT_EQ(take.StartsOf("boat_stage").size(), 5u);
  auto end = take.StartsOf("music_end");
  auto music = take.StartsOf("music_loop");
  ASSERT_EQ(end.size(), 1u);
  ASSERT_EQ(music.size(), 2u);
  EXPECT_LT(take.StartsOf("boat_stage").back(), end[0]);
  EXPECT_GT(music[1], end[0]);
  EXPECT_FALSE(take.StartsOf("level_up").empty());
}

// How many workers are felling trees in this frame.
int Choppers() {
  int n = 0;
  if (WorldInfo* world = WorldMgr::Instance().CurWorldInfo())
    for (CharacterInfo* c : world->CharacterInfoList()) {
      Animator* anim = CharacterView::Of(*c) ? CharacterView::Of(*c)->Anim() : nullptr;
      bool wood = c->CollectState() == CollectType::WoodTree || c->CollectState() == CollectType::OneWood;
      n += anim && wood && anim->IsInState("Fell");
    }
  return n;
}

TEST_F(AudioRecordTest, AWholeAutoplayedGameNeverClipsAndACrewOfFourDoesNotRoar) {
  int crew = 0;
  Take take = Record("autoplay on", 900, true, true, [&] { crew = std::max(crew, Choppers()); });
  ASSERT_EQ(take.status, 0);
  // The autoplayed game's largest felling crew in these 15 minutes is four; the limit below
  // does not depend on the crew's size, only on blows landing in the same second.
  ASSERT_GE(crew, 4) << "the game no longer reaches a crew of four felling at once in 15 minutes";
  EXPECT_LT(take.Peak(), kMinusOneDb);
  // At most four starts of one effect in any second, however many workers strike at once.
  std::map<std::string, std::vector<int64_t>> byClip;
  for (auto& s : take.starts) byClip[s.clip].push_back(s.frame);
  for (auto& [clip, at] : byClip) {
    SCOPED_TRACE(clip);
    for (size_t i = 4; i < at.size(); ++i) ASSERT_GE(at[i] - at[i - 4], kRate) << "at " << at[i];
  }
  EXPECT_GT(byClip[SoundPath("chop")].size(), 100u);
}

}  // namespace
}  // namespace islet::app
