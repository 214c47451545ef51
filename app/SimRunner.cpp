#include "app/SimRunner.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <fmt/format.h>

#include "app/SimPlayer.h"
#include "app/SimState.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Node.h"
#include "engine/prefs/PrefsStore.h"
#include "game/framework/LocalSave.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/framework/GameStateMgr.h"
#include "game/production/TaskMgr.h"
#include "game/ui/WindowMgr.h"
#include "game/workers/CharacterInfo.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldMgr.h"

namespace islet::app {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kEpsilon = 1e-9;
constexpr int kStallLines = 12;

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

bool Test(const Json& a, CompareOp op, const Json& v) {
  auto order = [&](auto cmp) {
    if (a.is_number() && v.is_number()) return cmp(a.get<double>(), v.get<double>());
    if (a.is_string() && v.is_string()) return cmp(a.get<std::string>(), v.get<std::string>());
    return false;
  };
  auto holds = [&] { return a.is_array() && std::find(a.begin(), a.end(), v) != a.end(); };
  switch (op) {
    case CompareOp::Eq: return a == v;
    case CompareOp::Ne: return a != v;
    case CompareOp::Lt: return order([](const auto& x, const auto& y) { return x < y; });
    case CompareOp::Le: return order([](const auto& x, const auto& y) { return x <= y; });
    case CompareOp::Gt: return order([](const auto& x, const auto& y) { return x > y; });
    case CompareOp::Ge: return order([](const auto& x, const auto& y) { return x >= y; });
    case CompareOp::Contains: return holds();
    case CompareOp::Lacks: return a.is_array() && !holds();
    case CompareOp::Exists:
    case CompareOp::Absent: return false;
  }
  return false;
}

const TaskInfo* FindTask(const SimCondition& c) {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return nullptr;
  TaskMgr& tasks = world->GetTaskMgr();
  return c.taskName.empty() ? tasks.GetTaskInfo(c.taskId) : tasks.GetTaskInfo(c.taskName);
}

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

SimRunner::SimRunner(SimOptions options)
    : options_(std::move(options)),
      clock_(options_.clockSeconds * 1000),
      timeline_(stdout, options_.quiet),
      watcher_([this](const std::string& text) { Emit(text); }),
      autoplay_(options_.autoplay) {
  clock_.Install();
}

SimRunner::~SimRunner() {
  session_.reset();
  WallClock::SetSource({});
}

double SimRunner::Now() const { return baseSeconds_ + (session_ ? session_->GameSeconds() : 0.0); }

int64_t SimRunner::Frames() const { return baseFrames_ + (session_ ? session_->Frames() : 0); }

void SimRunner::Emit(const std::string& text) {
  ClearProgress();
  timeline_.Add(Now(), text);
}

bool SimRunner::Boot() {
  SessionOptions o;
  o.seed = options_.seed;
  o.dataDir = options_.dataDir;
  session_ = std::make_unique<GameSession>(o);
  if (!session_->StoreError().empty()) {
    ClearProgress();
    std::fprintf(stderr, "islet: %s\n", session_->StoreError().c_str());
    session_.reset();
    storeRefused_ = true;
    return false;
  }
  watcher_.Attach();
  autoplayer_.Reset();
  return true;
}

bool SimRunner::Saved() {
  if (!session_ || LocalSave::SaveAll()) return true;
  ClearProgress();
  std::fprintf(stderr, "islet: the progress could not be saved to %s\n",
               (options_.dataDir / PrefsStore::kFileName).c_str());
  return false;
}

void SimRunner::Shutdown(Stop how) {
  if (!session_) return;
  if (how == Stop::Crash) {
    session_->Abandon();
  } else {
    Engine::Instance().NotifyFocus(false);
  }
  baseSeconds_ = Now();
  baseFrames_ = Frames();
  session_.reset();
}

void SimRunner::Step() {
  session_->Step(static_cast<float>(options_.dt));
  unscaledSeconds_ += Engine::Instance().UnscaledDeltaTime();
  clock_.SetMs(options_.clockSeconds * 1000 + std::llround(unscaledSeconds_ * 1000.0) + clockOffsetMs_);
  watcher_.Poll();
  if (autoplay_) autoplayer_.Tick(Now());
  Progress(false);
}

Json SimRunner::Dump() const {
  SimRunInfo info;
  info.gameSeconds = Now();
  info.frames = Frames();
  info.seed = options_.seed;
  info.errors = log_.Count(LogLevel::Error);
  info.warnings = log_.Count(LogLevel::Warning);
  return BuildStateDump(info);
}

std::optional<nlohmann::json> SimRunner::Resolve(const ScriptValue& v, std::string& why) const {
  switch (v.kind) {
    case ScriptValue::Kind::Json: return v.json;
    case ScriptValue::Kind::Remembered: {
      auto it = remembered_.find(v.name);
      if (it != remembered_.end()) return it->second;
      why = "nothing is remembered as $" + v.name;
      return std::nullopt;
    }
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

bool SimRunner::Compare(const Comparison& c, std::string& actual, std::string& why) {
  Json dump = Dump();
  auto matches = SelectPointer(dump, c.pointer);
  if (c.op == CompareOp::Exists || c.op == CompareOp::Absent) {
    actual = matches.empty() ? "absent" : "exists";
    return matches.empty() == (c.op == CompareOp::Absent);
  }
  if (matches.empty()) {
    actual = "absent";
    return false;
  }
  auto value = Resolve(c.value, why);
  if (!value) return false;
  Json v = Json::parse(value->dump());
  Json shown = Json::array();
  bool all = true, one = false;
  for (const Json* m : matches) {
    bool ok = Test(*m, c.op, v);
    all = all && ok;
    one = one || ok;
    shown.push_back(*m);
  }
  actual = matches.size() == 1 ? Show(*matches.front()) : Show(shown);
  return c.any ? one : all;
}

bool SimRunner::Holds(const SimCondition& c, std::string& actual) {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  switch (c.kind) {
    case SimCondition::Kind::Main: {
      GameState s = GameStateMgr::Instance().CurState();
      actual = "state " + EnumName(s);
      return s == GameState::Main;
    }
    case SimCondition::Kind::Areas: {
      int n = world ? world->GetUnlockAreaCount() : 0;
      actual = fmt::format("{} areas unlocked", n);
      return n >= c.number;
    }
    case SimCondition::Kind::BoatComplete:
    case SimCondition::Kind::Task: {
      SimCondition byName = c;
      if (c.kind == SimCondition::Kind::BoatComplete) byName.taskName = "Boat";
      const TaskInfo* t = FindTask(byName);
      if (!t) {
        actual = "no such task";
        return false;
      }
      int target = c.kind == SimCondition::Kind::BoatComplete ? t->MaxLevel() : c.number;
      actual = fmt::format("{} at level {}", t->Name(), t->Level());
      return t->Level() >= target;
    }
    case SimCondition::Kind::Compare: {
      std::string why;
      bool ok = Compare(c.compare, actual, why);
      if (!why.empty()) actual = why;
      return ok;
    }
  }
  return false;
}

SimRunner::Outcome SimRunner::Fail(const ScriptCommand& c, const std::string& expected, const std::string& actual) {
  ClearProgress();
  std::printf("islet sim: script line %d failed: %s\n  expected: %s\n  actual:   %s\n", c.line, c.source.c_str(),
              expected.c_str(), actual.c_str());
  return Outcome::Failed;
}

SimRunner::Outcome SimRunner::Execute(const ScriptCommand& c) {
  switch (c.op) {
    case ScriptOp::Wait:
      if (!started_) deadline_ = Now() + c.seconds;
      return Now() >= deadline_ - kEpsilon ? Outcome::Done : Outcome::Pending;
    case ScriptOp::Until: {
      if (!started_) deadline_ = Now() + c.seconds;
      std::string actual;
      if (Holds(c.condition, actual)) return Outcome::Done;
      if (Now() >= deadline_ - kEpsilon)
        return Fail(c, fmt::format("{} within {} s", ConditionText(c.condition), c.seconds), actual);
      return Outcome::Pending;
    }
    case ScriptOp::Clock:
      clockOffsetMs_ += std::llround(c.seconds * 1000.0);
      clock_.SetMs(clock_.Ms() + std::llround(c.seconds * 1000.0));
      return Outcome::Done;
    case ScriptOp::Click:
    case ScriptOp::Tap:
    case ScriptOp::TapWorker:
    case ScriptOp::TapMarker: {
      TouchResult r = c.op == ScriptOp::Click       ? SimPlayer::Click(c.name, c.path)
                      : c.op == ScriptOp::Tap       ? SimPlayer::Tap(c.path)
                      : c.op == ScriptOp::TapWorker ? SimPlayer::TapWorker(c.number)
                                                    : SimPlayer::TapMarker(c.number);
      if (r == TouchResult::Done || r == TouchResult::Ignored) return Outcome::Done;
      return Fail(c, "a target to touch", SimPlayer::Describe(r));
    }
    case ScriptOp::Autoplay:
      autoplay_ = c.on;
      return Outcome::Done;
    case ScriptOp::Focus:
      Engine::Instance().NotifyFocus(c.on);
      return Outcome::Done;
    case ScriptOp::Restart:
    case ScriptOp::Crash:
    case ScriptOp::CorruptStore:
      if (c.op == ScriptOp::Restart && !Saved()) return Outcome::Failed;
      Shutdown(c.op == ScriptOp::Restart ? Stop::Quit : Stop::Crash);
      if (c.op == ScriptOp::CorruptStore) {
        std::ofstream out(options_.dataDir / PrefsStore::kFileName, std::ios::binary | std::ios::trunc);
        out << "this is not a store\n" << std::string(4096, '\x5a');
      }
      if (!Boot()) return Outcome::Failed;
      Step();
      return Outcome::Done;
    case ScriptOp::Expect: {
      std::string actual, why;
      if (Compare(c.compare, actual, why)) return Outcome::Done;
      std::string expected = c.compare.pointer + " " + OpText(c.compare.op);
      if (c.compare.op != CompareOp::Exists && c.compare.op != CompareOp::Absent) {
        std::string ignored;
        auto v = Resolve(c.compare.value, ignored);
        expected += " " + (v ? v->dump() : "?");
      }
      return Fail(c, expected, why.empty() ? actual : why);
    }
    case ScriptOp::Remember: {
      Json dump = Dump();
      auto matches = SelectPointer(dump, c.path);
      if (matches.empty()) return Fail(c, c.path + " exists", "absent");
      Json v = Json::array();
      for (const Json* m : matches) v.push_back(*m);
      remembered_[c.name] = nlohmann::json::parse((matches.size() == 1 ? v[0] : v).dump());
      return Outcome::Done;
    }
    case ScriptOp::ExpectWindow: {
      bool open = WindowMgr::Instance().IsOpen(c.name);
      return open == c.on ? Outcome::Done : Fail(c, c.name + (c.on ? " open" : " closed"), open ? "open" : "closed");
    }
    case ScriptOp::ExpectNode: {
      if (!WindowMgr::Instance().IsOpen(c.name)) return Fail(c, c.name + " open", "closed");
      Node* node = SimPlayer::FindInWindow(c.name, c.path);
      if (!node) return Fail(c, c.path + " " + c.text, "no such node");
      std::string actual;
      bool ok = false;
      if (c.text == "shown" || c.text == "hidden") {
        actual = node->ActiveInHierarchy() ? "shown" : "hidden";
        ok = actual == c.text;
      } else {
        auto* button = node->GetComponent<UiButton>();
        if (!button) return Fail(c, c.path + " " + c.text, "not a button");
        actual = button->CanClick() && OpacityGroup::AllowsRaycasts(node) ? "interactable" : "disabled";
        ok = actual == c.text;
      }
      return ok ? Outcome::Done : Fail(c, c.path + " " + c.text, actual);
    }
    case ScriptOp::ExpectText: {
      if (!WindowMgr::Instance().IsOpen(c.name)) return Fail(c, c.name + " open", "closed");
      Node* node = SimPlayer::FindInWindow(c.name, c.path);
      UiText* text = node ? node->GetComponent<UiText>() : nullptr;
      if (!text) return Fail(c, c.path + " is a text", "no text there");
      std::string why;
      auto v = Resolve(c.value, why);
      if (!v) return Fail(c, c.path + " text", why);
      nlohmann::json actual = text->Text();
      return actual == *v ? Outcome::Done : Fail(c, v->dump(), actual.dump());
    }
    case ScriptOp::ExpectLog: {
      auto& lines = log_.Lines();
      bool found = false;
      for (size_t i = logMark_; i < lines.size() && !found; ++i) {
        bool level = c.name == "any" || c.name == Log::LevelName(lines[i].level);
        found = level && lines[i].text.find(c.text) != std::string::npos;
      }
      logMark_ = lines.size();
      return found ? Outcome::Done : Fail(c, c.name + " line containing " + c.text, "none since the last check");
    }
    case ScriptOp::ExpectNoErrors: {
      for (auto& line : log_.Lines())
        if (line.level == LogLevel::Error) return Fail(c, "no error line", line.text);
      return Outcome::Done;
    }
    case ScriptOp::ExpectTimeline: {
      for (auto& line : timeline_.Lines())
        if (line.find(c.text) != std::string::npos) return Outcome::Done;
      return Fail(c, "a timeline line containing " + c.text, "none");
    }
  }
  return Outcome::Failed;
}

void SimRunner::ReportStall(const std::string& why) {
  ClearProgress();
  std::printf("islet sim: %s\n", why.c_str());
  auto& lines = timeline_.Lines();
  size_t from = lines.size() > kStallLines ? lines.size() - kStallLines : 0;
  if (from < lines.size()) std::printf("last timeline lines:\n");
  for (size_t i = from; i < lines.size(); ++i) std::printf("  %s\n", lines[i].c_str());
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return;
  auto& workers = world->CharacterInfoList();
  for (size_t i = 0; i < workers.size(); ++i) {
    const CharacterInfo& w = *workers[i];
    std::string task = w.Task() ? fmt::format("task {} {}", w.Task()->TaskId(), w.Task()->Name()) : "no task";
    std::printf("  worker %zu: %s %s, %s, waits for %s (%s) for %.1f s\n", i, EnumName(w.ActiveState()).c_str(),
                EnumName(w.State()).c_str(), task.c_str(),
                EnumName(w.IsGetFromWarehouse ? w.WarehouseCollectTargetType : MaterialType::None).c_str(),
                EnumName(w.CollectState).c_str(), static_cast<double>(w.StateTime()));
  }
}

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

bool SimRunner::Finish() {
  if (session_) watcher_.Poll();  // what the last command did
  ClearProgress();
  if (options_.stateOut.empty() || !session_) return true;
  std::ofstream out(options_.stateOut, std::ios::binary | std::ios::trunc);
  out << Dump().dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  out.close();
  if (out) return true;
  std::fprintf(stderr, "islet sim: cannot write %s\n", options_.stateOut.c_str());
  return false;
}

int SimRunner::Run() {
  if (!Boot()) return 1;
  const auto& script = options_.script;
  int status = 0;
  while (true) {
    bool failed = false;
    while (script && pc_ < script->size()) {
      Outcome o = Execute((*script)[pc_]);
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
    bool scriptDone = !script || pc_ >= script->size();
    std::string actual;
    if (scriptDone && options_.until && Holds(*options_.until, actual)) break;
    if (scriptDone && !options_.until && script) break;
    if (Now() >= options_.maxGameSeconds - kEpsilon) {
      if (!scriptDone) {
        ReportStall(fmt::format("the script did not finish within {} game seconds (at line {}: {})",
                                options_.maxGameSeconds, (*script)[pc_].line, (*script)[pc_].source));
        status = 1;
      } else if (options_.until) {
        ReportStall(fmt::format("{} not reached within {} game seconds ({})", ConditionText(*options_.until),
                                options_.maxGameSeconds, actual));
        status = 1;
      }
      break;
    }
    Step();
  }
  bool saved = Saved();
  bool written = Finish();
  return status == 0 && !(saved && written) ? 1 : status;
}

}  // namespace islet::app
