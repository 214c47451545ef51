/*
 * Runs the scene check on the shipped content and on copies that each carry one planted fault, and
 * compares the problems it reports with the expected text. The fixture loads the reference tables
 * before it checks, and edits a copy's JSON by finding nodes by name. The last test goes through
 * the command's own entry point and reads its report from a string stream.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CheckCommand.h"
#include "app/TempDir.h"
#include "engine/assets/ContentRoot.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/refdata/RefDataMgr.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet::test {
namespace {

using nlohmann::json;

class CheckCommandTest : public EngineTest {
 protected:
  // The tables load in a coroutine, so frames are ticked by hand until it is done. The cap of 100
  // frames turns a load that never ends into a failed expectation instead of a hang.
  static std::vector<std::string> CheckWithTables() {
    RoutineHandle handle = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
    for (int frame = 0; frame < 100 && !handle.IsDone(); ++frame) Tick();
    EXPECT_TRUE(handle.IsDone());
    return app::CheckSceneContent();
  }
  // The child of `node` with that name.
  static json& Child(json& node, const std::string& name) {
    // Returns a reference into the document, so calls can be nested and an assignment to the
    // result edits the tree itself. With no match the test is failed and the node itself comes
    // back, since a reference must refer to something.
    for (json& c : node["children"])
      if (c["name"] == name) return c;
    ADD_FAILURE() << "no child " << name;
    return node;
  }
  static void RemoveChild(json& node, const std::string& name) {
    auto& children = node["children"];
    for (auto it = children.begin(); it != children.end(); ++it)
      if ((*it)["name"] == name) {
        // Erasing invalidates the iterator, so the loop must end here; only the first child of
        // that name goes.
        children.erase(it);
        return;
      }
    ADD_FAILURE() << "no child " << name;
  }
};

// With no problem in the shipped tree, a message in the fault cases comes from that case's edit.
TEST_F(CheckCommandTest, ShippedContentPasses) {
  std::vector<std::string> problems = CheckWithTables();
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(CheckCommandTest, ContentFaultsAreNamed) {
  struct Case {
    const char* file;
    std::function<void(json&)> edit;
    const char* expected;
  } cases[] = {
      {"Prefab/Area/T02.json", [](json& t) { RemoveChild(t, "RescuePoint"); },
       "Prefab/Area/T02: \"RescuePoint\" missing"},
      {"Prefab/World/World_0.json", [](json& w) { RemoveChild(w, "CharacterRoot"); },
       "Prefab/World/World_0: \"CharacterRoot\" missing"},
      {"Prefab/Area/T01.json", [](json& t) { Child(t, "Task")["children"].push_back({{"name", "Windmill"}}); },
       "Prefab/Area/T01: \"Task/Windmill\" has no task row"},
      {"Prefab/Area/T04.json", [](json& t) { Child(Child(t, "Task"), "Boat")["children"][0]["children"].erase(0); },
       "Prefab/Area/T04: \"Task/Boat\" has fewer than five stages"},
      {"Prefab/Area/T04.json", [](json& t) { t["children"].push_back({{"name", "reclamation_4"}}); },
       "Prefab/Area/T04: \"reclamation_4\" leads past the last area"},
      {"Prefab/Area/T02.json", [](json& t) { RemoveChild(Child(t, "Task"), "Farm"); },
       "Prefab/Area: \"Farm\" (task 108) has no building on any land"},
      // A log out in the sea cannot be reached.
      {"Prefab/Area/T01.json",
       [](json& t) { Child(Child(t, "MaterialsRoot"), "OneWood")["children"][0]["position"] = {30, 0, 0}; },
       "Prefab/Area/T01: \"MaterialsRoot/OneWood/OneWood_0\" cannot be reached"},
      // A link whose far end lies out in the sea.
      {"Prefab/Area/T02.json", [](json& t) { Child(Child(t, "Links"), "ToT01")["components"][0]["end"] = {0, 0, 30}; },
       "Prefab/Area: \"SceneCheck/World_0/AreaRoot/Area_1/T02/Links/ToT01\" has an end"},
      // A worker's speed is the game's to set.
      {"Prefab/Character/Character_2.json", [](json& c) { c["components"][0]["maxSpeed"] = 6; },
       "Prefab/Character/Character_2: \"Character_2\" sets the NavAgent's maxSpeed"},
      // A birth point on an islet of its own: the sites cannot be reached from it.
      {"Prefab/World/World_0.json",
       [](json& w) { Child(w, "BirthRoot")["children"][1]["position"] = {-14, 0, 9}; },
       "Prefab/Area/T01: \"Task/tent\" cannot be reached from BirthRoot/"},
  };
  // Read before the loop, because each case points the content root at its own copy.
  const std::filesystem::path shipped = ContentRoot::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    app::TempDir dir;
    // A whole fresh copy for each case keeps edits from adding up: several cases change the same
    // T01, T02 or T04 file.
    std::filesystem::copy(shipped, dir.Path(), std::filesystem::copy_options::recursive);
    json doc = json::parse(std::ifstream(dir.Path() / c.file));
    c.edit(doc);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check reads it.
    std::ofstream(dir.Path() / c.file) << doc.dump();
    ScopedContentRoot root(dir.Path());
    std::vector<std::string> problems = CheckWithTables();
    bool found = false;
    // A match at position 0 makes the expected text a prefix, so a case may leave the end of the
    // message open, as "has an end" does. Other problems may stand beside it.
    for (const std::string& p : problems) found = found || p.rfind(c.expected, 0) == 0;
    EXPECT_TRUE(found) << ::testing::PrintToString(problems);
    // Empties the singleton registry, so that what this copy left there does not reach the next
    // case.
    SingletonRegistry::Get().Reset();
  }
}

TEST_F(CheckCommandTest, CommandPrintsTablesThenScene) {
  std::ostringstream out;
  char arg0[] = "islet", arg1[] = "check";
  char* argv[] = {arg0, arg1};
  EXPECT_EQ(app::RunCheckCommand(2, argv, out), 0);
  EXPECT_NE(out.str().find("task "), std::string::npos);
  EXPECT_NE(out.str().find("scene: no problem"), std::string::npos);
}

}  // namespace
}  // namespace islet::test
