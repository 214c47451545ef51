#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace islet::app {

struct SessionOptions {
  uint32_t seed = 1;
  std::filesystem::path dataDir;  // where the store lives
};

// One run of the whole game, headless: seeds the random source, boots the game from its boot
// node on the shipped content, and on destruction quits as the platform does (the quit
// callback) and tears every manager down. The simulator, the test harness and the play
// command are built on it. Only one session exists at a time.
//
// A store that cannot be opened for writing (another program holds it, it cannot be written)
// boots nothing: StoreError says why and the caller ends the run, so that no game is played
// in memory over a save that stays behind. Each frame's writes land in one transaction, so a
// kill leaves the store as it was at the end of a frame, never inside one change.
class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Ends the run as a kill would when the session is destroyed: no focus or quit callback runs,
  // so the game saves nothing on the way out (what it wrote while running stays on disk).
  void Abandon() { abandoned_ = true; }
  // Runs the quit callback now, as the platform does before the program ends, so that what the
  // game writes on its way out can be flushed and checked with the rest; the destruction then
  // does not run it again. Nothing after Abandon.
  void Quit();
  // Why the store could not be opened; empty when the game booted.
  const std::string& StoreError() const { return storeError_; }
  // Whether that is because another program holds the store.
  bool StoreInUse() const { return storeInUse_; }
  // Runs one frame of `dt` seconds. When the store starts refusing writes or its file goes
  // away, says so at once on standard error (once for each run of refusals).
  void Step(float dt);
  // Seconds of play (unscaled) and frames since the session began.
  double GameSeconds() const;
  int64_t Frames() const;

 private:
  SessionOptions options_;
  bool abandoned_ = false;
  bool quit_ = false;
  std::string storeError_;
  bool storeInUse_ = false;
  bool faultShown_ = false;
};

}  // namespace islet::app
