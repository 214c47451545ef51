/*
 * Builds a small content tree of one character template and generated models, then compares the
 * problems app::CheckModels() lists with the expected texts. The fixture points the content root
 * at that tree, so a test writes its models, names one in the template through Character() and
 * runs the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/ModelCheck.h"
#include "app/TempDir.h"
#include "support/EngineTest.h"
#include "support/GlbFixture.h"
#include "support/IsletProgram.h"
#include "support/ScopedContentRoot.h"

namespace islet::test {
namespace {

// The order matters to the tests: a figure with only the first three parts is expected to be
// reported for "ArmL", the next in this list.
const std::vector<std::string> kLimbs = {"Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"};

class ModelCheckTest : public EngineTest {
 protected:
  // The directories come first because copy_file does not create them. The budgets are the shipped
  // ones, so the limits quoted in the expected texts, 1500 and 200, follow that file.
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(dir_.Path() / "Models");
    std::filesystem::create_directories(dir_.Path() / "Prefab" / "Character");
    std::filesystem::copy_file(std::filesystem::path(ISLET_CONTENT_DIR) / "Models" / "budgets.json",
                               dir_.Path() / "Models" / "budgets.json");
  }
  void Write(const std::string& name, const std::string& bytes) { WriteBytes(dir_.Path() / name, bytes); }
  // A character template whose animator has the states Idle and Fell and whose body wears
  // `model`, holding a tool.
  void Character(const std::string& model) {
    // The raw string is closed and reopened around the model path. The nesting of names gives the
    // node paths seen in the problems, such as Hero/Model/Body and Hero/Model/Trans1/Axe.
    Write("Prefab/Character/Hero.json", R"({"name": "Hero", "children": [{"name": "Model", "components": [
        {"type": "Animator", "states": [{"name": "Idle"}, {"name": "Fell"}]}], "children": [
        {"name": "Body", "components": [{"type": "MeshRenderer", "model": ")" + model + R"("}]},
        {"name": "Trans1", "children": [{"name": "Axe", "components": [
            {"type": "MeshRenderer", "model": "Models/Axe.glb"}]}]}]}]})");
  }
  static bool Has(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
  }

  // Must stay declared before root_, which is initialised from its path; members are destroyed in
  // reverse, so root_ also goes first.
  app::TempDir dir_;
  ScopedContentRoot root_{dir_.Path()};
};

TEST_F(ModelCheckTest, AWholeCharacterAndItsToolPass) {
  Write("Models/Worker_0.glb", FigureGlb("Worker_0", 1, {{"Idle", 0}, {"Fell", 1}}, kLimbs));
  Write("Models/Axe.glb", FigureGlb("Axe", 1, {}));
  Character("Models/Worker_0.glb");
  EXPECT_EQ(app::CheckModels(), std::vector<std::string>{});
  std::filesystem::remove(dir_.Path() / "Models" / "budgets.json");
  EXPECT_TRUE(Has(app::CheckModels(), "Models/budgets.json: file missing"));
}

TEST_F(ModelCheckTest, EachFaultNamesTheFileAndWhatIsWrong) {
  // One triangle over the tool budget of 200. The file stays for the whole loop, so each case must
  // report the axe as well as its own fault, which shows that one bad model does not end the
  // check.
  Write("Models/Axe.glb", FigureGlb("Axe", 1, {}, {}, 201));
  struct Case {
    const char* file;
    std::string bytes;  // empty: no such file
    const char* fault;
  };
  const Case cases[] = {
      {"Models/Worker_0.glb", "", "Models/Worker_0.glb (Prefab/Character/Hero \"Hero/Model/Body\"): file missing"},
      {"Models/Worker_1.glb", "glTF and then nothing", "Models/Worker_1.glb (Prefab/Character/Hero"},
      {"Models/Worker_2.glb", FigureGlb("Worker_2", 1, {{"Idle", 0}, {"Fell", 1}}, {"Hips", "Torso", "Head"}),
       "Models/Worker_2.glb (Prefab/Character/Hero \"Hero/Model/Body\"): no part \"ArmL\""},
      {"Models/Worker_3.glb", FigureGlb("Worker_3", 1, {{"Idle", 0}}, kLimbs),
       "Models/Worker_3.glb (Prefab/Character/Hero \"Hero/Model/Body\"): no clip for the animator state \"Fell\""},
      {"Models/Worker_4.glb", FigureGlb("Worker_4", 1, {{"Idle", 0}, {"Fell", 1}}, kLimbs, 1501),
       "Models/Worker_4.glb (Prefab/Character/Hero \"Hero/Model/Body\"): 1501 triangles, over the character budget of 1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // For the case with no bytes nothing is written, yet the template still names the file, which
    // yields "file missing".
    if (!c.bytes.empty()) Write(c.file, c.bytes);
    Character(c.file);
    auto problems = app::CheckModels();
    EXPECT_TRUE(Has(problems, c.fault)) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Has(problems, "Models/Axe.glb (Prefab/Character/Hero \"Hero/Model/Trans1/Axe\"): 201 triangles, over the tool budget of 200"));
  }
}

}  // namespace
}  // namespace islet::test
