/*
 * Keeps analytics events in memory and, while a path is set, appends them to a log file. Event and
 * AdEvent both build a Record and hand it to Write, which stores it before looking at the path, so
 * closing the sink loses lines but not records.
 */
#include "engine/services/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/WallClock.h"

namespace islet {

namespace {
// Held by the singleton registry, so a reset between runs closes the sink.
struct Sink {
  std::filesystem::path path;
  std::vector<Analytics::Record> events;
};
Sink* sink = nullptr;
std::filesystem::path& Path() { return RegistryInstance(sink).path; }

// Keeps the record and writes its line; false when the sink is closed.
bool Write(Analytics::Record record) {
  nlohmann::json line = {{"ts", WallClock::NowMs() / 1000},
                         {"frame", Engine::Exists() ? Engine::Instance().FrameCount() : 0},
                         {"src", record.src},
                         {"event", record.name}};
  if (record.src == "ads") {
    line["placement"] = record.placement;
    line["reason"] = record.reason;
  } else {
    line["values"] = record.values;
  }
  // Copied because the record is moved away on the next line and the warning below still needs its
  // name.
  std::string name = record.name;
  RegistryInstance(sink).events.push_back(std::move(record));
  if (Path().empty()) return false;
  std::ofstream out(Path(), std::ios::app);
  out << line.dump() << '\n';
  if (!out) Log::Warning("analytics event not written to " + Path().string() + ": " + name);
  // Closing flushes the buffered line, so the size read next includes it, and this stream is no
  // longer open during the rename.
  out.close();
  std::error_code ec;
  // On failure file_size returns the largest uintmax_t, which passes the comparison, so ec must be
  // checked too or an unreadable size would trigger a rotation.
  if (std::filesystem::file_size(Path(), ec) >= Analytics::kRotateBytes && !ec)
    std::filesystem::rename(Path(), Path().string() + ".1", ec);
  return true;
}
}  // namespace

void Analytics::Open(const std::filesystem::path& dataDir) { Path() = dataDir / kFileName; }

void Analytics::Close() { Path().clear(); }

const std::filesystem::path& Analytics::LogPath() { return Path(); }

const std::vector<Analytics::Record>& Analytics::Events() { return RegistryInstance(sink).events; }

void Analytics::Event(std::string_view name, const std::vector<int>& values) {
  if (!Write({"game", std::string(name), values, {}, {}}))
    Log::Warning("analytics event dropped (no data directory): " + std::string(name));
}

void Analytics::AdEvent(std::string_view name, std::string_view placement, std::string_view reason) {
  Write({"ads", std::string(name), {}, std::string(placement), std::string(reason)});
}

}  // namespace islet
