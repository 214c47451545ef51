/*
 * Writes a run to a file as JSON lines and parses timeline texts back into figures. Tick decides
 * when a sample is due and Sample formats it by hand, while Event and Finish build a small JSON
 * object and dump it. ClassifyEvent depends on the exact wording of the lines SimWatcher emits, so
 * the two must change together. Write results are not checked line by line: the stream remembers
 * an error, and Finish, which must come last, reports it.
 */
#include "app/SimTrace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>

#include <fmt/format.h>

#include "app/SimMaterials.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet::app {
namespace {

using Json = nlohmann::ordered_json;

// Game seconds as the state dump writes them: to the millisecond, shortest text.
std::string Seconds(double t) { return DoubleToString(std::round(t * 1000.0) / 1000.0); }

// The Take helpers change `s` only on success, which lets ClassifyEvent try one form after another
// on the same view.
bool TakePrefix(std::string_view& s, std::string_view prefix) {
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

bool TakeSuffix(std::string_view& s, std::string_view suffix) {
  // The size test must come first, as the subtraction would wrap round for a text shorter than the
  // suffix.
  if (s.size() < suffix.size() || s.substr(s.size() - suffix.size()) != suffix) return false;
  s.remove_suffix(suffix.size());
  return true;
}

// "N" followed by the end or a space; consumes it and the space.
std::optional<int> TakeInt(std::string_view& s) {
  size_t end = s.find(' ');
  auto n = ParseInt(s.substr(0, end));
  if (n) s.remove_prefix(end == std::string_view::npos ? s.size() : end + 1);
  return n;
}

// "..., level L" at the end of `s`: the level, with `s` cut before the comma.
std::optional<int> TakeLevel(std::string_view& s) {
  // Searching from the end keeps a name that itself contains ", level " whole. The 8 below is the
  // length of that separator.
  size_t at = s.rfind(", level ");
  if (at == std::string_view::npos) return std::nullopt;
  auto n = ParseInt(s.substr(at + 8));
  if (n) s = s.substr(0, at);
  return n;
}

}  // namespace

nlohmann::ordered_json ClassifyEvent(std::string_view text) {
  Json e = Json::object();
  std::string_view s = text;
  auto kind = [&](const char* k) -> Json& {
    e["kind"] = k;
    return e;
  };
  if (TakePrefix(s, "task ")) {
    auto id = TakeInt(s);
    // For "task 3 Workbench completed, level 2", TakeInt gives 3, TakeLevel gives 2 and leaves
    // "Workbench completed", and cutting the suffix leaves the name.
    if (id && TakeSuffix(s, " claimed")) kind("claim");
    else if (id && TakeSuffix(s, " making started")) kind("making");
    else if (auto level = id ? TakeLevel(s) : std::nullopt; level && TakeSuffix(s, " completed")) kind("complete")["level"] = *level;
    // A kind is set only after `id` was read, so `id` can be dereferenced here.
    if (e.contains("kind")) {
      e["task"] = *id;
      e["name"] = std::string(s);
      return e;
    }
  } else if (TakePrefix(s, "upgrade ")) {
    if (auto level = TakeLevel(s); level && TakeSuffix(s, " bought")) {
      kind("upgrade")["name"] = std::string(s);
      e["level"] = *level;
      return e;
    }
  } else if (TakePrefix(s, "boat stage ")) {
    // "2/5 done" splits into stage 2 and the rest "5 done", which is cut to "5". Without a slash
    // the rest is empty and the text ends up as "other".
    size_t slash = s.find('/');
    auto stage = ParseInt(s.substr(0, slash));
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : s.substr(slash + 1);
    if (stage && TakeSuffix(rest, " done") && ParseInt(rest)) {
      kind("boat_stage")["stage"] = *stage;
      e["stages"] = *ParseInt(rest);
      return e;
    }
  } else if (TakePrefix(s, "worker ")) {
    auto n = TakeInt(s);
    if (n && (s == "shown for rescue" || s == "rescued")) {
      kind(s == "rescued" ? "rescue" : "rescue_shown")["worker"] = *n;
      return e;
    }
  } else if (TakePrefix(s, "area ")) {
    auto n = TakeInt(s);
    if (n && (s == "filling started" || s == "unlocked")) {
      kind(s == "unlocked" ? "area_unlocked" : "fill")["area"] = *n;
      return e;
    }
  } else if (TakePrefix(s, "state ")) {
    kind("state")["state"] = std::string(s);
    return e;
  } else if (TakePrefix(s, "window ")) {
    bool opened = TakeSuffix(s, " opened");
    if (opened || TakeSuffix(s, " closed")) {
      kind("window")["window"] = std::string(s);
      e["opened"] = opened;
      return e;
    }
  } else if (TakePrefix(s, "tip ")) {
    return kind("tip");
  } else if (TakePrefix(s, "ad ")) {
    return kind("ad");
  }
  // Also reached by a text whose prefix matched but whose remainder did not.
  return Json{{"kind", "other"}};
}

std::unique_ptr<SimTrace> SimTrace::Open(const std::string& path, double every, std::string& error) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    error = fmt::format("cannot write the trace {}: {}", path, std::strerror(errno));
    return nullptr;
  }
  // The constructor is private, so make_unique cannot be used.
  return std::unique_ptr<SimTrace>(new SimTrace(out, path, every));
}

SimTrace::~SimTrace() {
  if (out_) std::fclose(out_);
}

// The small tolerance lets a frame that lands a hair before its due time still count. With `every`
// at 0.5, a jump from 0.4 to 1.7 writes one sample, not three, and moves the due time to 2.0.
// `every` must be above zero, or the loop would not end.
void SimTrace::Tick(double gameSeconds) {
  if (gameSeconds < next_ - 1e-9) return;
  Sample(gameSeconds);
  // Due times step on from the first sample, so rounding of the frame time does not drift them.
  while (next_ <= gameSeconds + 1e-9) next_ += every_;
}

// Without a world the line keeps its keys, with empty collections and a null task. Names go in
// unescaped, so enum names must not contain quotes or backslashes.
void SimTrace::Sample(double gameSeconds) {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  std::string& l = line_;
  l.clear();
  auto out = std::back_inserter(l);
  fmt::format_to(out, R"({{"type":"sample","t":{},"warehouses":{{)", Seconds(gameSeconds));
  if (world) {
    WarehouseMgr& wh = world->GetWarehouseMgr();
    // Empty before the first entry and a comma afterwards, so no trailing comma is written.
    const char* sep = "";
    for (MaterialType m : kSimWarehouseKinds) {
      fmt::format_to(out, R"({}"{}":{{"count":{},"limit":{},"reserved":{}}})", sep, EnumName(m),
                     wh.GetMaterialCount(m), wh.GetMaterialMaxCount(m), wh.GetReserveCount(m));
      sep = ",";
    }
  }
  l += R"(},"workers":[)";
  if (world) {
    const char* sep = "";
    for (CharacterInfo* c : world->CharacterInfoList()) {
      fmt::format_to(out, R"({}{{"active":"{}","state":"{}","task":{}}})", sep, EnumName(c->ActiveState()),
                     EnumName(c->State()), c->Task() ? std::to_string(c->Task()->TaskId()) : "null");
      sep = ",";
    }
  }
  TaskInfo* cur = world ? world->GetTaskMgr().CurTask() : nullptr;
  l += R"(],"current_task":)";
  l += cur ? std::to_string(cur->TaskId()) : "null";
  l += R"(,"need":{)";
  if (cur) {
    const char* sep = "";
    for (MaterialType m : kSimMaterials) {
      const int* n = cur->CurNeedMaterialDic().Find(m);
      fmt::format_to(out, R"({}"{}":{})", sep, EnumName(m), n ? *n : 0);
      sep = ",";
    }
  }
  l += R"(},"schedule":[)";
  if (world) {
    const char* sep = "";
    for (TaskInfo* t : world->GetTaskMgr().ScheduleList()) {
      fmt::format_to(out, "{}{}", sep, t->TaskId());
      sep = ",";
    }
  }
  l += "]}\n";
  std::fwrite(l.data(), 1, l.size(), out_);
}

void SimTrace::Event(double gameSeconds, std::string_view text) {
  Json e = Json{{"type", "event"}, {"t", ParseDouble(Seconds(gameSeconds)).value_or(0.0)}};
  e.update(ClassifyEvent(text));
  e["text"] = std::string(text);
  // The replace handler substitutes bytes that are not valid UTF-8, where the default would throw.
  std::string line = e.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::fwrite(line.data(), 1, line.size(), out_);
}

bool SimTrace::Finish(const nlohmann::ordered_json& dump) {
  Json s = Json{{"type", "summary"}};
  for (auto& [key, value] : dump.items())
    if (key != "store") s[key] = value;
  std::string line = s.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::fwrite(line.data(), 1, line.size(), out_);
  // The flush pushes buffered data out, and ferror also catches failures from earlier samples and
  // events.
  bool ok = std::fflush(out_) == 0 && !std::ferror(out_);
  // fclose stands first so that it runs even when `ok` is already false.
  ok = std::fclose(out_) == 0 && ok;
  // Keeps the destructor from closing the file twice. Nothing may be written after this point.
  out_ = nullptr;
  std::error_code ec;
  // Only a regular file is removed, so a trace sent to a device such as /dev/null leaves that in
  // place.
  if (!ok && std::filesystem::is_regular_file(path_, ec)) std::filesystem::remove(path_, ec);
  return ok;
}

}  // namespace islet::app
