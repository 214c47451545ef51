#include "app/SimCommand.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "app/Args.h"
#include "app/DataDir.h"
#include "app/GameSession.h"
#include "app/TempDir.h"
#include "app/Timeline.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "game/framework/GameStateMgr.h"
#include "game/ui/WindowMgr.h"

namespace islet::app {
namespace {

constexpr const char* kSimUsage =
    "usage: islet sim [--seed N] [--dt SECONDS] [--max-game-seconds S] [--data-dir DIR]\n"
    "  Plays the game headless at a fixed step and prints a timeline of what a player would notice.\n"
    "  --seed N              random seed (default 1)\n"
    "  --dt SECONDS          length of one frame (default 1/30)\n"
    "  --max-game-seconds S  stop after this much game time (default 7200)\n"
    "  --data-dir DIR        the save store's directory (default: a new temporary one, removed at exit)\n";

constexpr const char* kPlayUsage =
    "usage: islet [play] [--seed N] [--data-dir DIR]\n"
    "  Runs the game headless in real time until interrupted (Ctrl-C).\n";

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

struct RunOptions {
  SessionOptions session;
  double dt = 1.0 / 30.0;
  double maxGameSeconds = 7200;
  std::unique_ptr<TempDir> tempDir;
};

// Reads the options shared by sim and play; prints the error and usage and returns nothing
// on bad input.
std::optional<RunOptions> ReadOptions(Args& args, const char* usage, bool sim) {
  RunOptions o;
  if (auto v = args.Int("--seed", 0, 4294967295LL)) o.session.seed = static_cast<uint32_t>(*v);
  if (sim) {
    if (auto v = args.Number("--dt", 0.0, 1.0)) o.dt = *v;
    if (auto v = args.Number("--max-game-seconds", 0.0, 1e9)) o.maxGameSeconds = *v;
  }
  auto dataDir = args.Value("--data-dir");
  args.RejectUnknown();
  if (!args.Ok()) {
    std::fprintf(stderr, "islet: %s\n%s", args.FirstError().c_str(), usage);
    return std::nullopt;
  }
  if (sim && !dataDir) {
    o.tempDir = std::make_unique<TempDir>();
    o.session.dataDir = o.tempDir->Path();
    return o;
  }
  std::string error;
  auto dir = ResolveDataDir(dataDir, true, error);
  if (!dir) {
    std::fprintf(stderr, "islet: %s\n", error.c_str());
    return std::nullopt;
  }
  o.session.dataDir = *dir;
  return o;
}

// Puts what a player would notice on the timeline: state switches, windows opened and closed.
void WatchSession(GameSession& session, Timeline& timeline) {
  GameStateMgr::Instance().AddSwitchListener(
      [&](GameState, GameState now) { timeline.Add(session.GameSeconds(), "state " + EnumName(now)); });
  WindowMgr::Instance().AddWindowListener([&](const std::string& name, bool opened) {
    timeline.Add(session.GameSeconds(), "window " + name + (opened ? " opened" : " closed"));
  });
}

}  // namespace

int RunSimCommand(int argc, char** argv) {
  Args args(argc, argv, 2);
  if (args.Flag("--help") || args.Flag("-h")) {
    std::fputs(kSimUsage, stdout);
    return 0;
  }
  auto opts = ReadOptions(args, kSimUsage, true);
  if (!opts) return 2;
  Log::SetConsoleEnabled(false);
  LogCapture errors;  // errors still reach standard error, without the info chatter
  Timeline timeline(stdout, false);
  auto wallStart = std::chrono::steady_clock::now();
  double gameSeconds = 0;
  long long frames = 0;
  {
    GameSession session(opts->session);
    WatchSession(session, timeline);
    while (session.GameSeconds() < opts->maxGameSeconds - 1e-9) session.Step(static_cast<float>(opts->dt));
    gameSeconds = session.GameSeconds();
    frames = session.Frames();
  }
  for (auto& line : errors.Lines())
    if (line.level == LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("sim: %.1f game seconds, %lld frames, %.3f wall seconds, %.0fx real time\n", gameSeconds, frames, wall,
              wall > 0 ? gameSeconds / wall : 0.0);
  return 0;
}

int RunPlayCommand(int argc, char** argv) {
  Args args(argc, argv, argc > 1 && std::string_view(argv[1]) == "play" ? 2 : 1);
  if (args.Flag("--help") || args.Flag("-h")) {
    std::fputs(kPlayUsage, stdout);
    return 0;
  }
  auto opts = ReadOptions(args, kPlayUsage, false);
  if (!opts) return 2;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Timeline timeline(stdout, false);
  GameSession session(opts->session);
  WatchSession(session, timeline);
  std::fputs("islet: running headless; Ctrl-C quits\n", stdout);
  std::fflush(stdout);
  const auto frame = std::chrono::duration<double>(opts->dt);
  auto next = std::chrono::steady_clock::now();
  while (!g_interrupted) {
    session.Step(static_cast<float>(opts->dt));
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
  std::fputs("islet: quit\n", stdout);
  return 0;
}

}  // namespace islet::app
