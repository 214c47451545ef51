#include "support/GameHarness.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/EnumNames.h"
#include "engine/core/WallClock.h"
#include "game/boot/GameStateMgr.h"
#include "game/view/world/WorldViewHost.h"

namespace islet::test {

void GameHarness::SetUp() {
  islet::Log::SetConsoleEnabled(false);
  dataDir_ = std::make_unique<app::TempDir>();
  log_ = std::make_unique<LogCapture>();
  // The wall clock follows the game's time across every session of the test, as in the
  // simulator: ad offers and buffs that last so many real seconds then last as long however
  // fast the machine runs the frames. A test that needs the clock to jump installs its own.
  WallClock::SetSource([this] { return kClockStartMs + std::llround((earlierSeconds_ + GameSeconds()) * 1000.0); });
}

void GameHarness::TearDown() {
  Shutdown();
  WallClock::SetSource(nullptr);
  log_.reset();
  dataDir_.reset();
}

void GameHarness::Boot(uint32_t seed) {
  // Assigning alone would build the new session while the old one still lived.
  Shutdown();
  app::SessionOptions o;
  o.seed = seed;
  o.dataDir = dataDir_->Path();
  session_ = std::make_unique<app::GameSession>(o);
}

void GameHarness::BootToMain(uint32_t seed) {
  Boot(seed);
  bool loaded = RunUntil(10, [] {
    return GameStateMgr::Instance().CurState() == GameState::Main && WorldViewHost::CurWorldView();
  }, "the Main state on the loaded world");
  // Thrown rather than asserted so that no caller goes on to read the missing world.
  if (!loaded) throw std::runtime_error("the boot did not load the world");
}

void GameHarness::Shutdown() {
  if (session_) earlierSeconds_ += session_->GameSeconds();
  session_.reset();
}

void GameHarness::Advance(double seconds) {
  if (!session_) return;
  // The tiny margin lets a sum of steps that lands a hair short count as reached instead of
  // costing another frame.
  double until = session_->GameSeconds() + seconds - 1e-9;
  while (session_->GameSeconds() < until) session_->Step(kStep);
}

bool GameHarness::RunUntil(double limitSeconds, const std::function<bool()>& condition, const std::string& what) {
  if (!session_) {
    ADD_FAILURE() << "RunUntil(" << what << ") without a running game";
    return false;
  }
  double until = session_->GameSeconds() + limitSeconds;
  // Tested before the first step, so a condition that already holds runs no frame.
  while (!condition()) {
    if (session_->GameSeconds() >= until) {
      ADD_FAILURE() << "not reached within " << limitSeconds << " game seconds: " << what << "\n" << DumpState();
      return false;
    }
    session_->Step(kStep);
  }
  return true;
}

double GameHarness::GameSeconds() const { return session_ ? session_->GameSeconds() : 0.0; }

std::string GameHarness::DumpState() const {
  std::string out = fmt::format("game time {:.1f} s, state {}\n", GameSeconds(),
                                EnumName(GameStateMgr::Instance().CurState()));
  // The capture spans the whole test, so lines from earlier boots appear too.
  for (auto& line : log_->Lines())
    if (line.level != LogLevel::Info) out += fmt::format("  [{}] {}\n", islet::Log::LevelName(line.level), line.text);
  return out;
}

}  // namespace islet::test
