/*
 * Plays the game at a fixed step, driven by a script, the autoplayer or both, and turns how that
 * went into an exit status. Run boots a session, then loops: script commands run until one answers
 * Pending, the reasons to stop are checked, and Step plays one frame and lets the clock, watcher,
 * autoplayer and trace follow it. A pending command is called again after that frame with started_
 * set. A restart or crash replaces session_, while game time, remembered values and ad settings
 * stay in the runner. Finish writes the outputs and needs the session still alive.
 */
#include "app/SimRunner.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "app/SimPlayer.h"
#include "app/SimState.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "game/model/store/LocalSave.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/boot/GameStateMgr.h"
#include "game/model/production/TaskMgr.h"
#include "game/view/ui/WindowMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet::app {
namespace {

using Json = nlohmann::ordered_json;

// Slack for comparing game times: a sum of frame lengths that lands a rounding error short of a
// limit still counts as reaching it, instead of costing one more frame.
constexpr double kEpsilon = 1e-9;
constexpr int kStallLines = 12;

// One line of JSON for messages. Invalid UTF-8 is replaced, because the default handler would
// throw while a failure is being reported.
std::string Show(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

const char* OpText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq: return "=";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
    case CompareOp::Contains: return "contains";
    case CompareOp::Lacks: return "lacks";
    case CompareOp::Exists: return "exists";
    case CompareOp::Absent: return "absent";
  }
  return "?";
}

// Compared as plain JSON, whose objects keep their members sorted: two objects are equal when
// their members are, in whatever order the dump or the script wrote them.
bool Test(const nlohmann::json& a, CompareOp op, const nlohmann::json& v) {
  // Numbers are compared as doubles, so 3 and 3.5 can be ordered although one is an integer. For a
  // mixed pair, or values that are neither numbers nor strings, all four order operators are
  // false: neither < nor >= holds between "3" and 3.
  auto order = [&](auto cmp) {
    if (a.is_number() && v.is_number()) return cmp(a.get<double>(), v.get<double>());
    if (a.is_string() && v.is_string()) return cmp(a.get<std::string>(), v.get<std::string>());
    return false;
  };
  // Looks for a whole element equal to `v`. A string is not an array, so "contains" does not
  // search for a substring.
  auto holds = [&] { return a.is_array() && std::find(a.begin(), a.end(), v) != a.end(); };
  switch (op) {
    case CompareOp::Eq: return a == v;
    case CompareOp::Ne: return a != v;
    case CompareOp::Lt: return order([](const auto& x, const auto& y) { return x < y; });
    case CompareOp::Le: return order([](const auto& x, const auto& y) { return x <= y; });
    case CompareOp::Gt: return order([](const auto& x, const auto& y) { return x > y; });
    case CompareOp::Ge: return order([](const auto& x, const auto& y) { return x >= y; });
    case CompareOp::Contains: return holds();
    // Not the plain opposite of Contains: a value that is no array neither contains nor lacks
    // anything.
    case CompareOp::Lacks: return a.is_array() && !holds();
    // Whether something is there is a matter of the match count, which Compare settles before it
    // has a value to test.
    case CompareOp::Exists:
    case CompareOp::Absent: return false;
  }
  return false;
}

// The dump's top-level key a pointer starts in; empty (the whole dump) for a `*` or the root.
std::string_view TopKey(std::string_view pointer) {
  // For "/workers/0/state" the second slash is at 8, so the key is the 7 characters "workers". An
  // empty result only costs a fuller dump, which makes it the answer for whatever cannot be named
  // exactly here.
  if (pointer.size() < 2 || pointer[0] != '/') return {};
  // Without a second '/', npos - 1 still reaches to the end.
  std::string_view key = pointer.substr(1, pointer.find('/', 1) - 1);
  // A `~` starts an escape in a JSON pointer ("~1" stands for a slash), so the raw text would not
  // be the key's real name.
  return key == "*" || key.find('~') != std::string_view::npos ? std::string_view{} : key;
}

// A name, when given, wins over the id. Null while no world is loaded, which callers treat like an
// unknown task.
const TaskInfo* FindTask(const SimCondition& c) {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return nullptr;
  TaskMgr& tasks = world->GetTaskMgr();
  return c.taskName.empty() ? tasks.GetTaskInfo(c.taskId) : tasks.GetTaskInfo(c.taskName);
}

// Puts a condition back into the form a user writes, for failure messages. Remembered values and
// task names appear by name here, not by what they resolve to.
std::string ConditionText(const SimCondition& c) {
  switch (c.kind) {
    case SimCondition::Kind::BoatComplete: return "boat-complete";
    case SimCondition::Kind::Main: return "main";
    case SimCondition::Kind::Areas: return fmt::format("areas:{}", c.number);
    case SimCondition::Kind::Task:
      return c.taskName.empty() ? fmt::format("task:{}:{}", c.taskId, c.number)
                                : fmt::format("task:@{}:{}", c.taskName, c.number);
    case SimCondition::Kind::Compare: {
      std::string text = c.compare.pointer + " " + OpText(c.compare.op);
      const ScriptValue& v = c.compare.value;
      if (c.compare.op == CompareOp::Exists || c.compare.op == CompareOp::Absent) return text;
      if (v.kind == ScriptValue::Kind::Json) return text + " " + v.json.dump();
      return text + (v.kind == ScriptValue::Kind::Remembered ? " $" : " @") + v.name;
    }
  }
  return "?";
}

}  // namespace

// The initialisers after the first read options_, since the parameter has been moved from;
// options_ must therefore stay declared before the members that use it.
SimRunner::SimRunner(SimOptions options, std::unique_ptr<SimTrace> trace)
    : options_(std::move(options)),
      clock_(options_.clockSeconds * 1000),
      trace_(std::move(trace)),
      timeline_(stdout, options_.quiet),
      watcher_([this](const std::string& text) { Emit(text); }),
      autoplayer_(options_.buyUpgrades),
      autoplay_(options_.autoplay) {
  // The simulated clock goes in before Boot makes the first session, so the game's start already
  // sees the simulated date.
  clock_.Install();
  if (options_.ads == SimAds::Never) adSettings_.rewardedReady = false;
  if (options_.ads == SimAds::Complete) adSettings_.defaultOutcome = AdOutcome::Complete;
  if (options_.ads == SimAds::Fail) adSettings_.defaultOutcome = AdOutcome::FailToShow;
  // Offers are also taken when ads fail, so that the failing path gets played. With ads never
  // ready, or by default, the autoplayer leaves them alone.
  autoplayer_.SetTakeOffers(options_.ads == SimAds::Complete || options_.ads == SimAds::Fail);
}

// The session ends while the simulated clock is still the source, and the source is cleared before
// clock_ itself is destroyed with the other members.
SimRunner::~SimRunner() {
  session_.reset();
  WallClock::SetSource({});
}

// Game time over the whole run, not just this session: if a session ended at 95 s and the next has
// played 5 s, this is 100. Deadlines and the run's limit thus carry on across a restart.
double SimRunner::Now() const { return baseSeconds_ + (session_ ? session_->GameSeconds() : 0.0); }

int64_t SimRunner::Frames() const { return baseFrames_ + (session_ ? session_->Frames() : 0); }

void SimRunner::Emit(const std::string& text) {
  ClearProgress();
  timeline_.Add(Now(), text);
  if (trace_) trace_->Event(Now(), text);
}

// Starts a session on the run's data directory, for the first start and for every reboot. When the
// store is refused, the reason is printed, the two flags are set for the caller and session_ is
// left null, which the other methods read as "nothing running".
bool SimRunner::Boot() {
  SessionOptions o;
  o.seed = options_.seed;
  o.dataDir = options_.dataDir;
  session_ = std::make_unique<GameSession>(o);
  if (!session_->StoreError().empty()) {
    ClearProgress();
    std::fprintf(stderr, "islet: %s\n", session_->StoreError().c_str());
    storeRefused_ = true;
    storeInUse_ = session_->StoreInUse();
    session_.reset();
    return false;
  }
  // Given again to each new session from the runner's copy, so what a script changed with its ads
  // commands survives a restart.
  AdService::Instance().SetSettings(adSettings_);
  if (options_.onBoot) options_.onBoot();
  watcher_.Attach();
  autoplayer_.Reset();
  return true;
}

// Flushes the progress to the store and reports a failure. Without a session there is nothing to
// save, which counts as success.
bool SimRunner::Saved() {
  if (!session_ || LocalSave::SaveAll()) return true;
  ClearProgress();
  std::fprintf(stderr, "islet: the progress could not be saved to %s\n",
               (options_.dataDir / PrefsStore::kFileName).c_str());
  return false;
}

// Ends the session but not the run. A crash abandons it; a quit first tells the engine that focus
// is lost. Does nothing without a session.
void SimRunner::Shutdown(Stop how) {
  if (!session_) return;
  if (how == Stop::Crash) {
    session_->Abandon();
  } else {
    Engine::Instance().NotifyFocus(false);
  }
  // Both totals are taken while the session can still be asked. Between here and the reset Now()
  // would count the session's time twice, so nothing that reads it belongs in between.
  baseSeconds_ = Now();
  baseFrames_ = Frames();
  session_.reset();
}

// One frame. The game moves first, then the wall clock follows, and the watcher reports what
// happened before the autoplayer reacts to it. Needs a session.
void SimRunner::Step() {
  session_->Step(static_cast<float>(options_.dt));
  unscaledSeconds_ += Engine::Instance().UnscaledDeltaTime();
  // Computed from the whole sum rather than added up frame by frame: at 1/30 s, adding a rounded
  // 33 ms thirty times gives 990 ms, while rounding the sum gives 1000. Unscaled time is used so
  // that the game's time scale does not bend the wall clock.
  clock_.SetMs(options_.clockSeconds * 1000 + std::llround(unscaledSeconds_ * 1000.0) + clockOffsetMs_);
  watcher_.Poll();
  if (autoplay_) autoplayer_.Tick(Now());
  if (trace_) trace_->Tick(Now());
  if (options_.onStep) options_.onStep();
  Progress(false);
}

// `only` names the one top-level key the caller needs; empty asks for the whole dump. Time and
// frames are the run's totals, not the session's.
Json SimRunner::Dump(std::string_view only) const {
  SimRunInfo info;
  info.gameSeconds = Now();
  info.frames = Frames();
  info.seed = options_.seed;
  info.errors = log_.Count(LogLevel::Error);
  info.warnings = log_.Count(LogLevel::Warning);
  return BuildStateDump(info, only);
}


// Turns a script's value into JSON at the moment it is needed. Returns nothing, with the reason in
// `why`, for a name never remembered, arithmetic on something that is not a number, or a task that
// cannot be found.
std::optional<nlohmann::json> SimRunner::Resolve(const ScriptValue& v, std::string& why) const {
  switch (v.kind) {
    case ScriptValue::Kind::Json: return v.json;
    case ScriptValue::Kind::Remembered: {
      auto it = remembered_.find(v.name);
      if (it == remembered_.end()) {
        why = "nothing is remembered as $" + v.name;
        return std::nullopt;
      }
      if (!v.arithmetic) return it->second;
      if (!it->second.is_number()) {
        why = "$" + v.name + " is not a number: " + it->second.dump();
        return std::nullopt;
      }
      // The sum is done in doubles: 10 / 2 comes back as the integer 5, 7 / 2 as 3.5. The bound of
      // 9e15 lies just below 2^53, up to which a double holds whole numbers exactly.
      double a = it->second.get<double>(), r = 0;
      switch (v.arithmetic) {
        case '+': r = a + v.operand; break;
        case '-': r = a - v.operand; break;
        case '*': r = a * v.operand; break;
        default: r = a / v.operand; break;
      }
      // Whole numbers stay integers, so they compare and print as the dump's counts do.
      if (std::isfinite(r) && r == std::floor(r) && std::fabs(r) < 9e15) return static_cast<int64_t>(r);
      return r;
    }
    // Lets a script write a task's name where the dump holds its id; the lookup is in the loaded
    // world, so it fails before one is there.
    case ScriptValue::Kind::TaskName: {
      SimCondition c;
      c.taskName = v.name;
      if (const TaskInfo* t = FindTask(c)) return t->TaskId();
      why = "no task is named " + v.name;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Dumps just the part the pointer needs, selects the matches and tests them. `actual` gets what
// was found, in words; `why` is set only when the script's own value could not be resolved, and
// callers then show it instead.
bool SimRunner::Compare(const Comparison& c, std::string& actual, std::string& why) {
  Json dump = Dump(TopKey(c.pointer));
  auto matches = SelectPointer(dump, c.pointer);
  if (c.op == CompareOp::Exists || c.op == CompareOp::Absent) {
    actual = matches.empty() ? "absent" : "exists";
    // With no match this is true for Absent and false for Exists; with a match it is the other way
    // round.
    return matches.empty() == (c.op == CompareOp::Absent);
  }
  // Nothing at the pointer fails every remaining operator, including != and lacks, so a mistyped
  // path does not pass by accident.
  if (matches.empty()) {
    actual = "absent";
    return false;
  }
  auto value = Resolve(c.value, why);
  if (!value) return false;
  Json shown = Json::array();
  // A pointer with `*` can match several values. For matches 1 and 3 tested with >= 2, `one` is
  // true and `all` is false, so the comparison holds only if the script asked for any.
  bool all = true, one = false;
  for (const Json* m : matches) {
    // The round trip through text turns the ordered JSON of the dump into the plain kind that Test
    // compares.
    bool ok = Test(nlohmann::json::parse(m->dump()), c.op, *value);
    all = all && ok;
    one = one || ok;
    shown.push_back(*m);
  }
  actual = matches.size() == 1 ? Show(*matches.front()) : Show(shown);
  return c.any ? one : all;
}

bool SimRunner::Holds(const SimCondition& c, std::string* actual) {
  // Checked every frame: what was found is put in words only when asked for.
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  switch (c.kind) {
    case SimCondition::Kind::Main: {
      GameState s = GameStateMgr::Instance().CurState();
      if (actual) *actual = "state " + EnumName(s);
      return s == GameState::Main;
    }
    case SimCondition::Kind::Areas: {
      // Without a loaded world the count is 0, so a condition of areas:0 holds even then.
      int n = world ? world->GetUnlockAreaCount() : 0;
      if (actual) *actual = fmt::format("{} areas unlocked", n);
      return n >= c.number;
    }
    case SimCondition::Kind::BoatComplete:
    case SimCondition::Kind::Task: {
      // The boat is an ordinary task found by its name; it differs from a task condition only in
      // its target, which is the task's highest level instead of a given one.
      const TaskInfo* t = c.kind == SimCondition::Kind::Task ? FindTask(c)
                          : world                            ? world->GetTaskMgr().GetTaskInfo("Boat")
                                                             : nullptr;
      if (!t) {
        if (actual) *actual = "no such task";
        return false;
      }
      int target = c.kind == SimCondition::Kind::BoatComplete ? t->MaxLevel() : c.number;
      if (actual) *actual = fmt::format("{} at level {}", t->Name(), t->Level());
      return t->Level() >= target;
    }
    case SimCondition::Kind::Compare: {
      std::string why, shown;
      bool ok = Compare(c.compare, shown, why);
      if (actual) *actual = why.empty() ? shown : why;
      return ok;
    }
  }
  return false;
}

// Prints the failed line and returns Failed, so a command can end with `return Fail(...)`. Run
// then stops with status 1.
SimRunner::Outcome SimRunner::Fail(const ScriptCommand& c, const std::string& expected, const std::string& actual) {
  ClearProgress();
  std::printf("islet sim: script line %d failed: %s\n  expected: %s\n  actual:   %s\n", c.line, c.source.c_str(),
              expected.c_str(), actual.c_str());
  return Outcome::Failed;
}

// Sets the deadline on a command's first call and keeps it on later ones, when started_ is set. A
// 5 s wait first tried at 12 s ends on the first frame at or after 17 s; a limit of 0 is reached
// at once, without a frame.
bool SimRunner::LimitReached(double seconds) {
  if (!started_) deadline_ = Now() + seconds;
  return Now() >= deadline_ - kEpsilon;
}

SimRunner::Outcome SimRunner::RunWait(const ScriptCommand& c) {
  return LimitReached(c.seconds) ? Outcome::Done : Outcome::Pending;
}

SimRunner::Outcome SimRunner::RunUntil(const ScriptCommand& c) {
  bool holds = Holds(c.condition);
  // The condition wins over the clock: if it holds on the very frame the limit is reached, the
  // command is done. The second call to Holds is there only to get the words for the message.
  if (LimitReached(c.seconds) && !holds) {
    std::string actual;
    Holds(c.condition, &actual);
    return Fail(c, fmt::format("{} within {} s", ConditionText(c.condition), c.seconds), actual);
  }
  return holds ? Outcome::Done : Outcome::Pending;
}

SimRunner::Outcome SimRunner::RunClock(const ScriptCommand& c) {
  // Step recomputes the clock from its start, so a jump has to be kept in the offset or the next
  // frame would undo it. The clock is also moved right away for commands that run before that
  // frame.
  clockOffsetMs_ += std::llround(c.seconds * 1000.0);
  clock_.SetMs(clock_.Ms() + std::llround(c.seconds * 1000.0));
  return Outcome::Done;
}

SimRunner::Outcome SimRunner::Touched(const ScriptCommand& c, TouchResult r) {
  // A touch that a disabled or hidden target ignores is a legal thing for a player to do, so it
  // does not fail the script. Only a closed window or a missing target does.
  if (r == TouchResult::Done || r == TouchResult::Ignored) return Outcome::Done;
  return Fail(c, "a target to touch", SimPlayer::Describe(r));
}

SimRunner::Outcome SimRunner::RunClick(const ScriptCommand& c) { return Touched(c, SimPlayer::Click(c.name, c.path)); }

SimRunner::Outcome SimRunner::RunTap(const ScriptCommand& c) { return Touched(c, SimPlayer::Tap(c.path)); }

SimRunner::Outcome SimRunner::RunTapWorker(const ScriptCommand& c) { return Touched(c, SimPlayer::TapWorker(c.number)); }

SimRunner::Outcome SimRunner::RunTapMarker(const ScriptCommand& c) { return Touched(c, SimPlayer::TapMarker(c.number)); }

SimRunner::Outcome SimRunner::RunAutoplay(const ScriptCommand& c) {
  autoplay_ = c.on;
  // Set on every autoplay command, so one without "restart" also turns restarting off again.
  autoplayer_.SetRestartAtEnd(c.text == "restart");
  return Outcome::Done;
}

SimRunner::Outcome SimRunner::RunAds(const ScriptCommand& c) {
  AdService& ads = AdService::Instance();
  // "next" queues an outcome for a coming ad and leaves the settings alone; any text other than
  // the three tested means not ready. The other forms change the runner's copy first, then hand it
  // over whole.
  if (c.name == "next") {
    AdOutcome o = c.text == "complete"      ? AdOutcome::Complete
                  : c.text == "close-early" ? AdOutcome::CloseEarly
                  : c.text == "fail"        ? AdOutcome::FailToShow
                                            : AdOutcome::NotReady;
    ads.QueueOutcome(o, c.path);
    return Outcome::Done;
  }
  if (c.name == "ready") adSettings_.rewardedReady = c.on;
  if (c.name == "play-seconds") adSettings_.playSeconds = static_cast<float>(c.seconds);
  ads.SetSettings(adSettings_);
  return Outcome::Done;
}

SimRunner::Outcome SimRunner::RunDrag(const ScriptCommand& c) { return Gesture(c, true); }

SimRunner::Outcome SimRunner::RunPinch(const ScriptCommand& c) { return Gesture(c, false); }

SimRunner::Outcome SimRunner::RunFocus(const ScriptCommand& c) {
  Engine::Instance().NotifyFocus(c.on);
  return Outcome::Done;
}

// Ends the session and boots another on the same store. A quit saves first and stops here if that
// fails, with the old session still in place.
SimRunner::Outcome SimRunner::Reboot(Stop how, bool corrupt) {
  if (how == Stop::Quit && !Saved()) return Outcome::Failed;
  Shutdown(how);
  // The file is overwritten after the old session is gone and before the new one opens it, so the
  // old one cannot write over the damage and the new one meets it at boot.
  if (corrupt) {
    std::ofstream out(options_.dataDir / PrefsStore::kFileName, std::ios::binary | std::ios::trunc);
    out << "this is not a store\n" << std::string(4096, '\x5a');
  }
  if (!Boot()) return Outcome::Failed;
  // One frame is played so that the next command finds a session that has already stepped.
  Step();
  return Outcome::Done;
}

SimRunner::Outcome SimRunner::RunRestart(const ScriptCommand&) { return Reboot(Stop::Quit, false); }

SimRunner::Outcome SimRunner::RunCrash(const ScriptCommand&) { return Reboot(Stop::Crash, false); }

SimRunner::Outcome SimRunner::RunCorruptStore(const ScriptCommand&) { return Reboot(Stop::Crash, true); }

SimRunner::Outcome SimRunner::RunExpect(const ScriptCommand& c) {
  std::string actual, why;
  if (Compare(c.compare, actual, why)) return Outcome::Done;
  std::string expected = c.compare.pointer + " " + OpText(c.compare.op);
  if (c.compare.op != CompareOp::Exists && c.compare.op != CompareOp::Absent) {
    std::string ignored;
    // The message shows the value itself, not the name the script used. If it cannot be resolved
    // it prints "?", and the reason in `why` takes the place of the actual value.
    auto v = Resolve(c.compare.value, ignored);
    expected += " " + (v ? v->dump() : "?");
  }
  return Fail(c, expected, why.empty() ? actual : why);
}

SimRunner::Outcome SimRunner::RunRemember(const ScriptCommand& c) {
  Json dump = Dump(TopKey(c.path));
  auto matches = SelectPointer(dump, c.path);
  if (matches.empty()) return Fail(c, c.path + " exists", "absent");
  Json v = Json::array();
  for (const Json* m : matches) v.push_back(*m);
  // A single match is kept as itself, several as an array. It is a copy that later frames do not
  // change, it replaces an earlier one of that name, and it outlives a restart.
  remembered_[c.name] = nlohmann::json::parse((matches.size() == 1 ? v[0] : v).dump());
  return Outcome::Done;
}

SimRunner::Outcome SimRunner::RunExpectWindow(const ScriptCommand& c) {
  bool open = WindowMgr::Instance().IsOpen(c.name);
  return open == c.on ? Outcome::Done : Fail(c, c.name + (c.on ? " open" : " closed"), open ? "open" : "closed");
}

SimRunner::Outcome SimRunner::RunExpectNode(const ScriptCommand& c) {
  std::string actual;
  return NodeHolds(c, actual) ? Outcome::Done : Fail(c, c.name + " " + c.path + " " + c.text, actual);
}

SimRunner::Outcome SimRunner::RunUntilNode(const ScriptCommand& c) {
  std::string actual;
  bool holds = NodeHolds(c, actual);
  if (LimitReached(c.seconds) && !holds)
    return Fail(c, fmt::format("{} {} {} within {} s", c.name, c.path, c.text, c.seconds), actual);
  return holds ? Outcome::Done : Outcome::Pending;
}

SimRunner::Outcome SimRunner::RunExpectText(const ScriptCommand& c) {
  if (!WindowMgr::Instance().IsOpen(c.name)) return Fail(c, c.name + " open", "closed");
  Node* node = SimPlayer::FindInWindow(c.name, c.path);
  UiText* text = node ? node->GetComponent<UiText>() : nullptr;
  if (!text) return Fail(c, c.path + " is a text", "no text there");
  std::string why;
  auto v = Resolve(c.value, why);
  if (!v) return Fail(c, c.path + " text", why);
  // Compared as JSON, so the whole text must match and the type too: the number 5 does not equal
  // the text "5".
  nlohmann::json actual = text->Text();
  return actual == *v ? Outcome::Done : Fail(c, v->dump(), actual.dump());
}

SimRunner::Outcome SimRunner::RunExpectLog(const ScriptCommand& c) { return CheckLog(c, true); }

SimRunner::Outcome SimRunner::RunExpectNoLog(const ScriptCommand& c) { return CheckLog(c, false); }

// Searches all the captured lines and leaves logMark_ alone, so an error already passed by a log
// check still fails this one.
SimRunner::Outcome SimRunner::RunExpectNoErrors(const ScriptCommand& c) {
  for (auto& line : log_.Lines())
    if (line.level == LogLevel::Error) return Fail(c, "no error line", line.text);
  return Outcome::Done;
}

SimRunner::Outcome SimRunner::RunExpectTimeline(const ScriptCommand& c) {
  for (auto& line : timeline_.Lines())
    if (line.find(c.text) != std::string::npos) return Outcome::Done;
  return Fail(c, "a timeline line containing " + c.text, "none");
}

// Tests a node for "shown" or "hidden", or else a button for "interactable" or "disabled". A
// closed window or missing node fails all of them, "hidden" included; `actual` says what was
// found.
bool SimRunner::NodeHolds(const ScriptCommand& c, std::string& actual) const {
  if (!WindowMgr::Instance().IsOpen(c.name)) {
    actual = c.name + " closed";
    return false;
  }
  Node* node = SimPlayer::FindInWindow(c.name, c.path);
  if (!node) {
    actual = "no such node";
    return false;
  }
  if (c.text == "shown" || c.text == "hidden") {
    actual = node->ActiveInHierarchy() ? "shown" : "hidden";
    return actual == c.text;
  }
  auto* button = node->GetComponent<UiButton>();
  if (!button) {
    actual = "not a button";
    return false;
  }
  // The same two tests SimPlayer::ClickNode makes before clicking, so "interactable" means that a
  // scripted click would be let through. A hidden button can count as disabled.
  actual = button->CanClick() && OpacityGroup::AllowsRaycasts(node) ? "interactable" : "disabled";
  return actual == c.text;
}

// Looks only at lines logged since the previous check of this kind, so an old line cannot satisfy
// a new expectation.
SimRunner::Outcome SimRunner::CheckLog(const ScriptCommand& c, bool wanted) {
  auto& lines = log_.Lines();
  const LogLine* found = nullptr;
  for (size_t i = logMark_; i < lines.size() && !found; ++i) {
    bool level = c.name == "any" || c.name == Log::LevelName(lines[i].level);
    if (level && lines[i].text.find(c.text) != std::string::npos) found = &lines[i];
  }
  // The mark moves past everything logged so far, not just to the match, and does so whatever the
  // result. If two lines would match, one check uses up both.
  logMark_ = lines.size();
  if (wanted) return found ? Outcome::Done : Fail(c, c.name + " line containing " + c.text, "none since the last check");
  return found ? Fail(c, "no " + c.name + " line containing " + c.text, found->text) : Outcome::Done;
}

// A drag (finger 0 from the first point to the second) or a pinch (fingers 0 and 1 on a
// horizontal line through the screen's centre, their distance going from a quarter of the
// width to that times the factor), moving evenly over c.seconds of game time through the
// engine's touches. Screen fractions are from the bottom left.
SimRunner::Outcome SimRunner::Gesture(const ScriptCommand& c, bool drag) {
  Input& input = Input::Instance();
  const float w = static_cast<float>(input.ScreenWidth()), h = static_cast<float>(input.ScreenHeight());
  // Finger positions at `t`, from 0 at the start to 1 at the end. A drag has one finger and
  // returns its point twice.
  auto at = [&](double t) -> std::pair<Vector2, Vector2> {
    if (drag) {
      Vector2 p{static_cast<float>((c.points[0] + (c.points[2] - c.points[0]) * t) * w),
                static_cast<float>((c.points[1] + (c.points[3] - c.points[1]) * t) * h)};
      return {p, p};
    }
    // Half the distance between the fingers. On a screen 800 wide with factor 2 it goes from 100
    // to 200, so the distance goes from 200 to 400.
    float half = static_cast<float>(0.125 * w * (1 + (c.points[0] - 1) * t));
    return {Vector2{w / 2 - half, h / 2}, Vector2{w / 2 + half, h / 2}};
  };
  const int fingers = drag ? 1 : 2;
  // The first call only puts the fingers down. Pending makes Run play a frame and set started_, so
  // the engine sees the touch begin before it moves.
  if (!started_) {
    commandStart_ = Now();
    lifting_ = false;
    auto [a, b] = at(0);
    input.FingerDown(0, a);
    if (fingers == 2) input.FingerDown(1, b);
    return Outcome::Pending;
  }
  // The fingers lift a frame after their last move, so that frame still sees them held there.
  if (lifting_) {
    for (int f = 0; f < fingers; ++f) input.FingerUp(f);
    return Outcome::Done;
  }
  double t = std::min(1.0, (Now() - commandStart_) / c.seconds);
  auto [a, b] = at(t);
  input.FingerMove(0, a);
  if (fingers == 2) input.FingerMove(1, b);
  // The last move is made at exactly t = 1; the lift waits for the next call.
  lifting_ = t >= 1.0 - kEpsilon;
  return Outcome::Pending;
}

void SimRunner::ReportStall(const std::string& why) {
  ClearProgress();
  std::printf("islet sim: %s\n", why.c_str());
  auto& lines = timeline_.Lines();
  // With 30 lines this starts at 18 and shows the last 12. The test comes before the subtraction
  // because an unsigned difference would wrap when there are fewer.
  size_t from = lines.size() > kStallLines ? lines.size() - kStallLines : 0;
  if (from < lines.size()) std::printf("last timeline lines:\n");
  for (size_t i = from; i < lines.size(); ++i) std::printf("  %s\n", lines[i].c_str());
  std::string open;
  for (const std::string& name : WindowMgr::Instance().OpenList()) open += (open.empty() ? "" : ", ") + name;
  std::printf("  open windows: %s\n", open.empty() ? "none" : open.c_str());
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return;
  auto& workers = world->CharacterInfoList();
  for (size_t i = 0; i < workers.size(); ++i) {
    const CharacterInfo& w = *workers[i];
    std::string task = w.Task() ? fmt::format("task {} {}", w.Task()->TaskId(), w.Task()->Name()) : "no task";
    std::printf("  worker %zu: %s %s, %s, waits for %s (%s) for %.1f s\n", i, EnumName(w.ActiveState()).c_str(),
                EnumName(w.State()).c_str(), task.c_str(),
                EnumName(w.IsGetFromWarehouse() ? w.WarehouseCollectTargetType() : MaterialType::None).c_str(),
                EnumName(w.CollectState()).c_str(), static_cast<double>(w.StateTime()));
  }
}

// Redraws the terminal's status line, at most ten times per second of real time, as game frames
// may pass far faster than that. `force` skips the throttle.
void SimRunner::Progress(bool force) {
  if (!options_.progress) return;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (!force && lastProgressWall_ >= 0 && wall - lastProgressWall_ < 0.1) return;
  lastProgressWall_ = wall;
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  int done = 0, all = 0;
  if (world)
    for (auto& t : world->GetTaskMgr().TaskInfoList()) {
      ++all;
      done += t->IsMax() ? 1 : 0;
    }
  // Returns to the start of the line and clears it, without a newline at the end. Whatever prints
  // next must therefore call ClearProgress first, or it would land on this line.
  std::printf("\r\033[K%s  tasks %d/%d  areas %d", FormatGameTime(Now()).c_str(), done, all,
              world ? world->GetUnlockAreaCount() : 0);
  std::fflush(stdout);
  progressShown_ = true;
}

void SimRunner::ClearProgress() {
  if (!progressShown_) return;
  std::printf("\r\033[K");
  progressShown_ = false;
}

// Closes the run's outputs while the session can still be read. Returns false when the trace or
// the state file could not be written, which Run turns into a failing status.
bool SimRunner::Finish() {
  if (session_) watcher_.Poll();  // what the last command did
  if (session_ && options_.onFinish) options_.onFinish();
  ClearProgress();
  bool ok = true;
  if (trace_ && !trace_->Finish(Dump())) {
    std::fprintf(stderr, "islet sim: the trace could not be written completely; removed\n");
    ok = false;
  }
  // After a reboot that failed there is no session and so no state to write; an existing file is
  // left as it was.
  if (options_.stateOut.empty() || !session_) return ok;
  std::ofstream out(options_.stateOut, std::ios::binary | std::ios::trunc);
  out << Dump().dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  // Closed before the check, because buffered data may fail to reach a full disk only when it is
  // flushed.
  out.close();
  if (out) return ok;
  std::error_code ec;
  // Only a file this run made or truncated: a path that is not a regular file stays.
  if (std::filesystem::is_regular_file(options_.stateOut, ec)) std::filesystem::remove(options_.stateOut, ec);
  std::fprintf(stderr, "islet sim: cannot write %s\n", EscapeForTerminal(options_.stateOut).c_str());
  return false;
}

int SimRunner::Run() {
  if (!Boot()) return 1;
  const auto& script = options_.script;
  int status = 0;
  while (true) {
    bool failed = false;
    // Commands that finish at once run one after another within the same frame; only a pending one
    // lets time pass. pc_ stays on it, so the same command is called again after the step.
    while (script && pc_ < script->size()) {
      const ScriptCommand& c = (*script)[pc_];
      Outcome o = (this->*c.verb->run)(c);
      if (o == Outcome::Pending) {
        started_ = true;
        break;
      }
      if (o == Outcome::Failed) {
        failed = true;
        break;
      }
      ++pc_;
      started_ = false;
    }
    if (failed) {
      status = 1;
      break;
    }
    // Looked at once per frame, so a signal ends the run between frames. The status follows the
    // shell's custom: SIGINT, 2, gives 130.
    if (options_.stopSignal && *options_.stopSignal) {
      status = 128 + *options_.stopSignal;
      break;
    }
    bool scriptDone = !script || pc_ >= script->size();
    // The end condition counts only after the whole script has run. Without one, a finished script
    // ends the run; with neither, the game plays on to the time limit and that is a success.
    if (scriptDone && options_.until && Holds(*options_.until)) break;
    if (scriptDone && !options_.until && script) break;
    if (Now() >= options_.maxGameSeconds - kEpsilon) {
      // Reaching the limit is a failure only if something was still expected: the rest of the
      // script, or the end condition.
      if (!scriptDone) {
        ReportStall(fmt::format("the script did not finish within {} game seconds (at line {}: {})",
                                options_.maxGameSeconds, (*script)[pc_].line, (*script)[pc_].source));
        status = 1;
      } else if (options_.until) {
        std::string actual;
        Holds(*options_.until, &actual);
        ReportStall(fmt::format("{} not reached within {} game seconds ({})", ConditionText(*options_.until),
                                options_.maxGameSeconds, actual));
        status = 1;
      }
      break;
    }
    Step();
    // Checked after the step, when the autoplayer has had its turn. It spares a run that can no
    // longer move from playing on to the time limit.
    if (autoplay_ && autoplayer_.StalledSince(Now()) >= Autoplayer::kStallLimit) {
      ReportStall(fmt::format("the game has waited on the player for {} game seconds and the autoplayer cannot act",
                              Autoplayer::kStallLimit));
      status = 1;
      break;
    }
  }
  bool written = Finish();
  // The game's writes on its way out land in the same flush as the run's, and its check: one
  // flush at the end rather than one before the quit and another after it.
  if (session_) session_->Quit();
  bool saved = Saved();
  // A failure already found keeps its status. A run that went well still returns 1 if its progress
  // or an output was not written.
  return status == 0 && !(saved && written) ? 1 : status;
}

}  // namespace islet::app
