#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace islet::app {

// What the simulator itself knows of a run, beside the game's own state.
struct SimRunInfo {
  double gameSeconds = 0;
  int64_t frames = 0;
  uint32_t seed = 1;
  int errors = 0;
  int warnings = 0;
};

// The state dump of the running game: one object in a fixed key order (see the README's sim
// section), the same bytes for the same run. Reads only; safe before the world is loaded
// (world fields then read empty). Given `only`, the object holds that top-level key alone.
nlohmann::ordered_json BuildStateDump(const SimRunInfo& info, std::string_view only = {});

// The text of the tip window while it is shown; empty otherwise.
std::string ShownTipText();

// The members of `root` that a pointer selects: a JSON pointer whose segment `*` matches every
// element or member and whose segment `@NAME` after "/tasks" picks the task of that name.
// Empty when nothing matches.
std::vector<const nlohmann::ordered_json*> SelectPointer(const nlohmann::ordered_json& root, std::string_view pointer);

}  // namespace islet::app
