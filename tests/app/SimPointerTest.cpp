/*
 * Runs SelectPointer over one small JSON dump and compares copies of the selected nodes, order
 * included, with a table of expected lists.
 */
#include <gtest/gtest.h>

#include "app/SimState.h"

namespace islet::app {
namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> Values(const Json& root, const char* pointer) {
  std::vector<Json> out;
  for (const Json* j : SelectPointer(root, pointer)) out.push_back(*j);
  return out;
}

TEST(SimPointerTest, SelectsByPathTaskNameAndWildcard) {
  const Json dump = Json::parse(R"({
    "tasks": {"100": {"name": "Boat", "level": 1}, "111": {"name": "Forging factory", "level": 3}},
    "workers": [{"state": "Idle", "position": [1, 2, 3]}, {"state": "Building", "position": [4, 5, 6]}],
    "a/b": {"~x": 7},
    "name": "top"
  })");
  struct Case {
    const char* pointer;
    std::vector<Json> want;
  };
  // A pointer that matches nothing gives an empty list: no task is named Raft, index 01 is refused
  // although 1 works, and 2 is past the end of the two workers. As in JSON Pointer, ~1 stands for
  // / and ~0 for ~, so /a~1b/~0x reaches the 7.
  const Case cases[] = {
      {"/tasks/111/level", {3}},
      {"/tasks/@Forging factory/level", {3}},
      {"/tasks/@Boat", {dump["tasks"]["100"]}},
      {"/tasks/@Raft/level", {}},
      {"/tasks/*/level", {1, 3}},
      {"/workers/1/state", {"Building"}},
      {"/workers/*/position/0", {1, 4}},
      {"/workers/01/state", {}},
      {"/workers/2/state", {}},
      {"/workers/-1", {}},
      {"/a~1b/~0x", {7}},
      {"/@top", {}},   // @NAME only selects below /tasks
      {"/name/x", {}},
      {"", {dump}},
      {"tasks", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Values(dump, c.pointer), c.want) << c.pointer;
}

}  // namespace
}  // namespace islet::app
