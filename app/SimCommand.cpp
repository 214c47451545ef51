#include "app/SimCommand.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/Args.h"
#include "app/ContentCheck.h"
#include "app/ContentCheckCache.h"
#include "app/DataDir.h"
#include "app/GameSession.h"
#include "app/NavMeshFile.h"
#include "app/OutputPath.h"
#include "app/PlayWindow.h"
#include "app/SimRunner.h"
#include "app/SimScript.h"
#include "app/SimTrace.h"
#include "app/SimWatcher.h"
#include "app/TempDir.h"
#include "app/TablesCommand.h"
#include "app/Timeline.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Terminal.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/nav/NavGraph.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UiStrings.h"
#include "game/model/store/LocalSave.h"

namespace islet::app {
namespace {

// The defaults named here are set elsewhere: 1/30 and 7200 in RunOptions, the trace interval of 1
// where RunSimCommand reads it. Change them together.
constexpr const char* kSimUsage =
    "usage: islet sim [--seed N] [--dt SECONDS] [--max-game-seconds S] [--data-dir DIR] [--until COND]\n"
    "                 [--no-autoplay] [--no-upgrades] [--script FILE] [--state-out FILE] [--quiet] [--clock EPOCH-SECONDS]\n"
    "                 [--trace FILE] [--trace-every S]\n"
    "                 [--ads complete|never|fail] [--log warnings|info]\n"
    "  Plays the game headless at a fixed step and prints a timeline of what a player would notice.\n"
    "  --seed N              random seed (default 1)\n"
    "  --dt SECONDS          length of one frame (default 1/30)\n"
    "  --max-game-seconds S  stop after this much game time (default 7200)\n"
    "  --data-dir DIR        the save store's directory (default: a new temporary one, removed at exit)\n"
    "  --until COND          stop with status 0 once COND holds (1 when it does not in time): boat-complete,\n"
    "                        task:ID:LEVEL, task:@NAME:LEVEL, areas:N, main\n"
    "  --no-autoplay         nobody plays; only the script acts\n"
    "  --no-upgrades         the autoplayer never buys an upgrade\n"
    "  --script FILE         run a scenario script (status 1 when a check fails, 2 when it does not parse)\n"
    "  --state-out FILE      write the state dump (JSON) there at the end\n"
    "  --quiet               no timeline and no progress line; the summary and errors only\n"
    "  --clock EPOCH-SECONDS the simulated wall clock's start (default 2026-01-01T00:00:00Z)\n"
    "  --trace FILE          write JSON lines there: samples, every timeline event, a closing summary\n"
    "  --trace-every S       game seconds between two samples of the trace (default 1)\n"
    "  --ads OUTCOME         every rewarded ad: complete (the autoplayer takes the offers), never (none is\n"
    "                        ready) or fail (none shows); default: earned after playing, no offer taken\n"
    "  --log LEVEL           also print log lines of that level and above on standard error: warnings, info\n";

constexpr const char* kPlayUsage =
    "usage: islet [play] [--seed N] [--data-dir DIR] [--size WxH] [--lang LANG] [--headless]\n"
    "       islet play --frames N --screenshot FILE.png [--seed N] [--script FILE] [--size WxH] [--data-dir DIR]\n"
    "       islet play --frames N --record-audio FILE.wav [--seed N] [--script FILE] [--data-dir DIR]\n"
    "  Plays the game in a window (the mouse is the finger, the wheel zooms) until it is closed; without a\n"
    "  display, or with --headless, runs it headless in real time until interrupted (Ctrl-C).\n"
    "  --size WxH            the window's size in pixels (default 450x800)\n"
    "  --lang LANG           the language of the texts (default: the system's locale, else en)\n"
    "  --headless            no window\n"
    "  --screenshot FILE.png boot with nobody playing, run the script (if any) and N frames of 1/30 s\n"
    "                        (--frames, default 1), write the frame drawn then as a PNG and exit\n"
    "  --record-audio FILE.wav  the same run, without a window or a sound card: write its mix of music\n"
    "                        and effects (44.1 kHz stereo, made by OpenAL's loopback device) and exit\n";

// Far more than any scenario needs; a bigger file is a mistake, not a script.
constexpr size_t kMaxScriptBytes = 16u << 20;

std::atomic<bool> g_interrupted{false};
std::atomic<int> g_stopSignal{0};

void OnSignal(int signal) {
  g_interrupted = true;
  g_stopSignal = signal;
}

// Ctrl-C, a terminal that hangs up and a polite kill all end a run as its own end would.
void StopOnSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnSignal);
}

// The result of ReadOptions. It must stay alive for the whole run, because it owns the temporary
// directory that session.dataDir may name.
struct RunOptions {
  SessionOptions session;
  double dt = 1.0 / 30.0;
  double maxGameSeconds = 7200;
  std::unique_ptr<TempDir> tempDir;
};

// Reads the options shared by sim and play; prints the error (and the usage) and returns
// nothing, `status` the exit status, on bad input or a data directory that cannot be made.
// `tempDataDir`: without --data-dir, a new temporary store (as sim has) rather than the player's.
std::optional<RunOptions> ReadOptions(Args& args, const char* usage, bool sim, int& status, bool tempDataDir = false) {
  status = 2;
  RunOptions o;
  if (auto v = args.Int("--seed", 0, 4294967295LL)) o.session.seed = static_cast<uint32_t>(*v);
  if (sim) {
    // Finer steps than a millisecond only make a run take for ever.
    if (auto v = args.Number("--dt", 0.001, 1.0, true)) o.dt = *v;
    if (auto v = args.Number("--max-game-seconds", 0.0, 1e9)) o.maxGameSeconds = *v;
  }
  auto dataDir = args.Value("--data-dir");
  args.RejectUnknown();
  if (!args.Ok()) {
    args.ReportError("islet", usage);
    return std::nullopt;
  }
  if ((sim || tempDataDir) && !dataDir) {
    o.tempDir = std::make_unique<TempDir>();
    o.session.dataDir = o.tempDir->Path();
    // The scratch store goes with its folder at exit: waiting for the disk keeps nothing.
    PrefsStore::SetSyncToDisk(false);
    return o;
  }
  std::string error;
  auto dir = ResolveDataDir(dataDir, true, error);
  if (!dir) {
    std::fprintf(stderr, "islet: %s\n", EscapeForTerminal(error).c_str());
    status = 1;
    return std::nullopt;
  }
  o.session.dataDir = *dir;
  return o;
}

// Reads the script file; prints why and returns nothing when it is not a readable regular file
// of at most kMaxScriptBytes or a line does not parse (file and line named).
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path) {
  namespace fs = std::filesystem;
  std::string shown = EscapeForTerminal(path);
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // Tested before opening, since opening a named pipe for reading would block until something
  // writes to it.
  if (!ec && !fs::is_regular_file(status)) {
    std::fprintf(stderr, "islet: the script %s is not a regular file\n", shown.c_str());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) {
    std::fprintf(stderr, "islet: cannot read the script %s\n", shown.c_str());
    return std::nullopt;
  }
  // One byte more than the limit: a file of exactly 16777216 bytes fits, while a larger one fills
  // the buffer with 16777217 and is refused without being read to its end.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    std::fprintf(stderr, "islet: the script %s is larger than %zu MiB\n", shown.c_str(), kMaxScriptBytes >> 20);
    return std::nullopt;
  }
  ParsedScript parsed = ParseScript(text);
  if (parsed.error) {
    std::fprintf(stderr, "%s:%d: %s\n", shown.c_str(), parsed.error->line,
                 EscapeForTerminal(parsed.error->message).c_str());
    return std::nullopt;
  }
  return std::move(parsed.commands);
}

// False, with the reason printed, when an output given on the command line would overwrite a
// file of the save.
bool OutputsSpareTheSave(const std::filesystem::path& dataDir,
                         std::initializer_list<std::pair<const char*, const std::optional<std::string>&>> outputs) {
  auto guarded = GuardedDataDirs(dataDir);
  for (auto& [option, path] : outputs) {
    if (!path) continue;
    if (std::string why = OverSaveProblem(option, *path, guarded); !why.empty()) {
      std::fprintf(stderr, "islet: %s\n", why.c_str());
      return false;
    }
  }
  return true;
}

// A game on content that fails its checks plays wrong or not to its end: the report is printed
// instead and the run does not start. A headless run (sim) loads no model, sound or picture, so
// it does not wait for their checks, and a pass of its checks is remembered for the same content
// and program. The window keeps checking everything at each start: it loads the drawn content
// anyway, and its verdict would push the headless one out of the one remembered file.
bool ContentIsPlayable(bool headless) {
  std::ostringstream report;
  bool ok = headless ? CheckHeadlessContentOnce(report, CheckVerdictFile()) : CheckContent(report, false);
  SingletonRegistry::Get().Reset();  // the game loads its own
  if (!ok) std::fprintf(stderr, "islet: the content does not pass its checks:\n%s", report.str().c_str());
  return ok;
}

}  // namespace

int RunSimCommand(int argc, char** argv) {
  Args args(argc, argv, 2);
  if (args.WantsHelp()) {
    std::fputs(kSimUsage, stdout);
    return 0;
  }
  SimOptions sim;
  auto until = args.Value("--until");
  sim.autoplay = !args.Flag("--no-autoplay");
  sim.buyUpgrades = !args.Flag("--no-upgrades");
  auto script = args.Value("--script");
  auto stateOut = args.Value("--state-out");
  sim.quiet = args.Flag("--quiet");
  auto tracePath = args.Value("--trace");
  double traceEvery = args.Number("--trace-every", 0.0, 1e9).value_or(1.0);
  if (auto v = args.Int("--clock", 0, 253402300799LL)) sim.clockSeconds = *v;
  if (auto ads = args.Value("--ads")) {
    if (*ads == "complete") sim.ads = SimAds::Complete;
    else if (*ads == "never") sim.ads = SimAds::Never;
    else if (*ads == "fail") sim.ads = SimAds::Fail;
    else args.Fail("--ads: expected complete, never or fail, not '" + *ads + "'");
  }
  // The least severe level printed on standard error; errors always are.
  LogLevel printed = LogLevel::Error;
  if (auto level = args.Value("--log")) {
    if (*level == "warnings") printed = LogLevel::Warning;
    else if (*level == "info") printed = LogLevel::Info;
    else args.Fail("--log: expected warnings or info, not '" + *level + "'");
  }
  if (until) {
    sim.until = ParseNamedCondition(*until);
    if (!sim.until) args.Fail("--until: unknown condition '" + *until + "'");
  }
  if (script) {
    sim.script = LoadScript(*script);
    if (!sim.script) return 2;
  }
  int bad = 0;
  auto opts = ReadOptions(args, kSimUsage, true, bad);
  if (!opts) return bad;
  if (!OutputsSpareTheSave(opts->session.dataDir, {{"--trace", tracePath}, {"--state-out", stateOut}})) return 2;
  // From here a signal ends the run as its own end would, even one that comes while the content
  // is checked: the run then stops after its first frame.
  sim.stopSignal = &g_stopSignal;
  StopOnSignals();
  if (!ContentIsPlayable(true)) return 1;
  sim.seed = opts->session.seed;
  sim.dt = opts->dt;
  sim.maxGameSeconds = opts->maxGameSeconds;
  sim.dataDir = opts->session.dataDir;
  sim.stateOut = stateOut.value_or("");
  sim.progress = !sim.quiet && StdoutIsTerminal();
  std::unique_ptr<SimTrace> trace;
  if (tracePath) {
    std::string error;
    trace = SimTrace::Open(*tracePath, traceEvery, error);
    if (!trace) {
      std::fprintf(stderr, "islet: %s\n", error.c_str());
      return 2;
    }
  }
  Log::SetConsoleEnabled(false);
  LogCapture errors;  // errors (and what --log asks for) still reach standard error
  auto wallStart = std::chrono::steady_clock::now();
  double gameSeconds = 0;
  long long frames = 0;
  int status = 0;
  bool refused = false;
  {
    // The island's first scan reads the layers the last run kept, when nothing they were made
    // from has changed.
    std::optional<NavMeshFile> meshFile;
    if (auto file = NavMeshFile::DefaultFile()) meshFile.emplace(*file);
    NavGraph::UseStore(meshFile ? &*meshFile : nullptr);
    SimRunner runner(sim, std::move(trace));
    status = runner.Run();
    gameSeconds = runner.GameSeconds();
    frames = runner.TotalFrames();
    refused = runner.StoreRefused() && frames == 0;
    NavGraph::UseStore(nullptr);
  }
  if (refused) return status;  // the one line saying why is out
  for (auto& line : errors.Lines())
    if (line.level >= printed) std::fprintf(stderr, "%s: %s\n", Log::LevelName(line.level), line.text.c_str());
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("sim: %.1f game seconds, %lld frames, %.3f wall seconds, %.0fx real time\n", gameSeconds, frames, wall,
              wall > 0 ? gameSeconds / wall : 0.0);
  return status;
}

int RunPlayCommand(int argc, char** argv) {
  Args args(argc, argv, argc > 1 && std::string_view(argv[1]) == "play" ? 2 : 1);
  if (args.WantsHelp()) {
    std::fputs(kPlayUsage, stdout);
    return 0;
  }
  WindowPlayOptions window;
  bool headless = args.Flag("--headless");
  if (auto size = args.Value("--size")) {
    if (auto wh = ParseWindowSize(*size)) {
      std::tie(window.width, window.height) = *wh;
    } else {
      args.Fail("--size: expected WIDTHxHEIGHT, each 1..8192, not '" + *size + "'");
    }
  }
  window.language = UiStrings::SystemLanguage();
  if (auto lang = args.Value("--lang")) {
    auto known = UiStrings::Languages();
    if (std::find(known.begin(), known.end(), *lang) == known.end()) {
      std::string list;
      for (const auto& l : known) list += (list.empty() ? "" : ", ") + l;
      std::fprintf(stderr, "islet: --lang: unknown language '%s'; the languages are: %s\n", EscapeForTerminal(*lang).c_str(),
                   list.c_str());
      return 2;
    }
    window.language = *lang;
  }
  auto frames = args.Int("--frames", 1, 1000000);
  auto screenshot = args.Value("--screenshot");
  auto script = args.Value("--script");
  auto record = args.Value("--record-audio");
  if (record) {
    window.recordAudio = *record;
    if (std::string why = UnwritableFileProblem(*record, ".wav"); !why.empty()) args.Fail("--record-audio: " + why);
    if (screenshot) args.Fail("--record-audio and --screenshot are two runs: give one");
    if (frames) window.frames = *frames;
  } else if (screenshot) {
    window.screenshot = *screenshot;
    if (std::string why = ScreenshotPathProblem(*screenshot); !why.empty()) args.Fail("--screenshot: " + why);
    if (frames) window.frames = *frames;
  } else if (frames || script) {
    args.Fail(std::string(frames ? "--frames" : "--script") + " needs --screenshot or --record-audio");
  }
  if (record && headless) args.Fail("--record-audio plays no window: --headless is not needed");
  if (screenshot && headless) args.Fail("--screenshot needs a window, not --headless");
  if (script && args.Ok()) {
    window.script = LoadScript(*script);
    if (!window.script) return 2;
  }
  int bad = 0;
  auto opts = ReadOptions(args, kPlayUsage, false, bad, screenshot.has_value() || record.has_value());
  if (!opts) return bad;
  if (!OutputsSpareTheSave(opts->session.dataDir, {{"--screenshot", screenshot}, {"--record-audio", record}})) return 2;
  if (!ContentIsPlayable(false)) return 1;
  if (record) return RecordAudio(opts->session, window);
  if (screenshot) return TakeScreenshot(opts->session, window);
  StopOnSignals();
  if (!headless) {
    WindowPlay played = PlayInWindow(opts->session, window, g_interrupted);
    if (played != WindowPlay::NoDisplay) return played == WindowPlay::Done ? 0 : 1;
  }
  Timeline timeline(stdout, false);
  GameSession session(opts->session);
  if (!session.StoreError().empty()) {
    std::fprintf(stderr, "islet: %s\n", session.StoreError().c_str());
    return 1;
  }
  SimWatcher watcher([&](const std::string& text) { timeline.Add(session.GameSeconds(), text); });
  watcher.Attach();
  std::fputs("islet: running headless; Ctrl-C quits\n", stdout);
  std::fflush(stdout);
  const auto frame = std::chrono::duration<double>(opts->dt);
  auto next = std::chrono::steady_clock::now();
  while (!g_interrupted) {
    session.Step(static_cast<float>(opts->dt));
    watcher.Poll();
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
  std::fputs("islet: quit\n", stdout);
  if (!LocalSave::SaveAll()) {
    std::fprintf(stderr, "islet: the progress could not be saved to %s\n",
                 (opts->session.dataDir / PrefsStore::kFileName).c_str());
    return 1;
  }
  return 0;
}

}  // namespace islet::app
