#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TempDir.h"
#include "app/UiCheck.h"
#include "engine/ui/UiStrings.h"
#include "support/IsletProgram.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped content whose templates a test may edit.
class UiCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(ISLET_CONTENT_DIR, Content(), fs::copy_options::recursive); }
  fs::path Content() const { return dir.Path() / "content"; }
  json Read(const std::string& file) const { return json::parse(test::FileBytes(Content() / file)); }
  void Write(const std::string& file, const json& doc) const {
    std::ofstream(Content() / file, std::ios::binary | std::ios::trunc) << doc.dump(1);
  }
  // The component of that type on the node at `path` ("a/b") below the template's root.
  static json& Component(json& root, const std::string& path, const std::string& type) {
    json* n = &root;
    for (size_t start = 0; start < path.size();) {
      size_t end = path.find('/', start);
      std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
      json* next = nullptr;
      for (json& c : (*n)["children"])
        if (c["name"] == name) next = &c;
      if (!next) throw std::runtime_error("no node " + path);
      n = next;
      start = end == std::string::npos ? path.size() : end + 1;
    }
    for (json& c : (*n)["components"])
      if (c["type"] == type) return c;
    throw std::runtime_error("no " + type + " on " + path);
  }
  test::ProgramRun Check(const std::string& options) const {
    return test::RunIslet("check " + options + " --content-dir " + Content().string(), "", true);
  }
  TempDir dir;
};

TEST_F(UiCheckTest, TheShippedWindowsPassAtEveryScreenSizeInEveryLanguage) {
  test::ProgramRun run = Check("--ui");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("strings: no problem"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("at 3 screens in 2 languages: no problem"), std::string::npos) << run.out;
}

// One text shrunk, one laid over another and one label in a colour close to its bar's: each is
// named with its window, node and figure.
TEST_F(UiCheckTest, ASmallTextAnOverlapAndALowContrastLabelAreEachNamed) {
  json card = Read("Prefab/UI/CreateUI.json");
  Component(card, "Root/title", "UiText")["fontSize"] = 16;
  Write("Prefab/UI/CreateUI.json", card);
  json upgrade = Read("Prefab/UI/LevelUpUI.json");
  Component(upgrade, "LV", "UiRect")["anchoredPosition"] = {-80, 30};  // onto the title
  Write("Prefab/UI/LevelUpUI.json", upgrade);
  json list = Read("ui/Win_FacilityWindow.json");
  Component(list, "Root/Facility/Top/Title", "UiText")["color"] = "#4A6A90";  // on the bar's #2B4A6F
  Write("ui/Win_FacilityWindow.json", list);

  test::ProgramRun run = Check("--ui");
  EXPECT_EQ(run.status, 1) << run.out;
  for (const char* says : {
           "450x800 en (",
           "Win_FacilityWindow \"Root/Scroll View/Viewport/Content/CreateUI(Clone)/Root/title\": text \"Boat\" is 9.6 px high, "
           "under 11",
           "Win_LevelUpWindow \"Root/Scroll View/Viewport/Content/LevelUpUI(Clone)/LV\": text \"Lv 01\" lies over the text \"",
           "Win_FacilityWindow \"Root/Facility/Top/Title\": text \"Build\" has a contrast of 1.",
       })
    EXPECT_NE(run.out.find(says), std::string::npos) << says << "\n" << run.out;
}

TEST_F(UiCheckTest, AStringOneTableLacksIsNamed) {
  json zh = Read("strings/zh.json");
  zh.erase("Doing");
  Write("strings/zh.json", zh);
  test::ProgramRun run = Check("");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("strings/zh.json: no string for \"Doing\""), std::string::npos) << run.out;
}

TEST(UiContrastTest, RatiosAreTheAccessibilityGuidelinesOnes) {
  EXPECT_NEAR(ContrastRatio(0, 0, 0, 1, 1, 1), 21, 1e-9);
  EXPECT_NEAR(ContrastRatio(1, 1, 1, 1, 1, 1), 1, 1e-9);
  // #767676 on white is the lightest grey that reaches 4.5:1.
  float g = 0x76 / 255.0f;
  EXPECT_NEAR(ContrastRatio(g, g, g, 1, 1, 1), 4.54, 0.01);
}

// The texts the game sets in Chinese are drawn as they stand in Chinese and in English words in
// English; no English text draws a Chinese character.
TEST(UiLanguageTest, ChineseIdsDrawChineseOnlyInChinese) {
  UiStrings en, zh;
  std::string error;
  ASSERT_TRUE(en.Load("en", error)) << error;
  ASSERT_TRUE(zh.Load("zh", error)) << error;
  for (const char* id : {"任务完成!", "任务列表已满!", "需要: Land Lv4"}) {
    ASSERT_TRUE(zh.Find(id)) << id;
    EXPECT_EQ(zh.Find(id)->substr(0, 6), std::string(id).substr(0, 6)) << id;
  }
  for (const auto& [id, value] : en.Entries())
    for (unsigned char c : value) EXPECT_LT(c, 0x80) << id << " draws " << value;
}

TEST(UiLanguageTest, AnUnknownLanguageIsBadUsageThatListsTheLanguages) {
  for (const char* lang : {"fr", "../en", "''"}) {
    test::ProgramRun run = test::RunIslet(std::string("play --headless --lang ") + lang, "", true);
    EXPECT_EQ(run.status, 2) << lang << "\n" << run.out;
    EXPECT_NE(run.out.find("the languages are: en, zh"), std::string::npos) << lang << "\n" << run.out;
  }
}

}  // namespace
}  // namespace islet::app
