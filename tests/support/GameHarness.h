#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/TempDir.h"
#include "engine/core/Log.h"

namespace islet::test {

// Boots the whole game headless on the shipped content, with its store in a fresh temporary
// directory, a fixed step and a fixed seed, and drives it as a player would. Whole-game tests
// derive from it:
//   Boot();  RunUntil(60, [] { return ...; }, "the first task is claimable");
class GameHarness : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 30.0f;
  // Where the wall clock stands when the test begins (2023-11-14).
  static constexpr int64_t kClockStartMs = 1'700'000'000'000;

  void SetUp() override;
  void TearDown() override;

  // Starts the game (again, on the same data directory, after a Shutdown).
  void Boot(uint32_t seed = 1);
  // Boots and runs until the game is in Main on its loaded world. A boot that loads no world
  // fails the test at once: every test built on this one needs the world.
  void BootToMain(uint32_t seed = 1);
  // Quits as the platform does and tears every manager down; the store stays on disk.
  void Shutdown();
  // Runs frames of the fixed step for `seconds` of game time.
  void Advance(double seconds);
  // Runs frames until `condition` holds; fails the test with `what` and a dump of the state
  // when `limitSeconds` of game time pass first. Returns whether it held.
  bool RunUntil(double limitSeconds, const std::function<bool()>& condition, const std::string& what);

  const std::filesystem::path& DataDir() const { return dataDir_->Path(); }
  double GameSeconds() const;
  LogCapture& Log() { return *log_; }

  // A short description of the running game for failure messages.
  virtual std::string DumpState() const;

 private:
  std::unique_ptr<app::TempDir> dataDir_;
  std::unique_ptr<app::GameSession> session_;
  std::unique_ptr<LogCapture> log_;
  // Game time of the sessions already shut down, so the clock never goes back at a reboot.
  double earlierSeconds_ = 0;
};

}  // namespace islet::test
