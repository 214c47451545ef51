#include "engine/services/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {

namespace {
// Held by the singleton registry, so a reset between runs closes the sink.
struct Sink {
  std::filesystem::path path;
  std::vector<Analytics::Record> events;
};
Sink* sink = nullptr;
std::filesystem::path& Path() { return RegistryInstance(sink).path; }
}  // namespace

void Analytics::Open(const std::filesystem::path& dataDir) { Path() = dataDir / kFileName; }

void Analytics::Close() { Path().clear(); }

const std::filesystem::path& Analytics::LogPath() { return Path(); }

const std::vector<Analytics::Record>& Analytics::Events() { return RegistryInstance(sink).events; }

void Analytics::Event(std::string_view name, const std::vector<int>& values) {
  RegistryInstance(sink).events.push_back({std::string(name), values});
  if (Path().empty()) {
    Log::Warning("analytics event dropped (no data directory): " + std::string(name));
    return;
  }
  nlohmann::json line = {{"event", name}, {"values", values}};
  std::ofstream out(Path(), std::ios::app);
  out << line.dump() << '\n';
  if (!out) Log::Warning("analytics event not written to " + Path().string() + ": " + std::string(name));
}

}  // namespace islet
