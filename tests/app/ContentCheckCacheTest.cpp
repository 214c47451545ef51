#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/ContentCheckCache.h"
#include "app/TempDir.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/SingletonRegistry.h"
#include "support/IsletProgram.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content and a cache folder of its own, and `sim` started on them.
class ContentCheckCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(ISLET_CONTENT_DIR, Content(), fs::copy_options::recursive); }
  fs::path Content() const { return dir.Path() / "content"; }
  fs::path Cache() const { return dir.Path() / "cache"; }
  fs::path Verdict() const { return Cache() / "islet" / "content-check"; }
  test::ProgramRun Sim(const std::string& env) const {
    return test::RunIslet("sim --until main --quiet --content-dir " + Content().string(), env, true);
  }
  test::ProgramRun Sim(const fs::path& cache) const { return Sim("XDG_CACHE_HOME=" + cache.string()); }
  test::ProgramRun Sim() const { return Sim(Cache()); }
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  }
  // Turns the first '{' of a template into '[', so that one byte makes it garbage.
  void BreakOneByte(const std::string& file) {
    std::string text = test::FileBytes(Content() / file);
    text[text.find('{')] = '[';
    Write(Content() / file, text);
  }
  TempDir dir;
};

// A pass is remembered; then one byte of a file the check read, a new file in a folder it
// listed, or a file gone makes the next start check again and refuse the content, and the
// refusal is not remembered.
TEST_F(ContentCheckCacheTest, AChangeToWhatTheCheckReadRunsItAgain) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    const char* says;
  };
  const Case cases[] = {
      {"one byte of the world", [&] { BreakOneByte("Prefab/World/World_0.json"); }, "Prefab/World/World_0: not valid JSON"},
      {"one byte of a strings table", [&] { BreakOneByte("strings/en.json"); }, "strings/en.json: not a JSON object"},
      {"a new garbage template", [&] { Write(Content() / "Prefab/Extra.json", "garbage"); }, "Prefab/Extra: not valid JSON"},
      {"the main window gone", [&] { fs::remove(Content() / "ui/Win_MainWindow.json"); }, "ui/Win_MainWindow: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Content());
    fs::copy(ISLET_CONTENT_DIR, Content(), fs::copy_options::recursive);
    ASSERT_EQ(Sim().status, 0);
    const std::string kept = test::FileBytes(Verdict());
    ASSERT_EQ(kept.rfind("islet content check", 0), 0u) << kept;
    ASSERT_EQ(Sim().status, 0) << "the remembered pass";
    c.breakIt();
    test::ProgramRun r = Sim();
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_EQ(test::FileBytes(Verdict()), kept) << "a failing check is remembered";
    EXPECT_EQ(Sim().status, 1) << "refused again";
  }
}

// A verdict that is not whole, or another program's, is not taken: the check runs (and, on
// broken content, refuses it). A cache that cannot be written only means checking each time.
TEST_F(ContentCheckCacheTest, ADamagedOrUnwritableCacheRunsTheCheck) {
  ASSERT_EQ(Sim().status, 0);
  const std::string kept = test::FileBytes(Verdict());
  const std::string world = "Prefab/World/World_0";
  BreakOneByte(world + ".json");
  // The verdict's line for the world, and the same line with the broken file's hash.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(kept, m, std::regex("look\t" + world + "\t[^\t]*\t([0-9a-f]{16})\t[^\n]*\n")));
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(Hash64(test::FileBytes(Content() / (world + ".json")))));
  std::string forged = kept;
  forged.replace(static_cast<size_t>(m.position(1)), 16, hash);
  const std::string program = "program\t";
  std::string otherProgram = kept;
  otherProgram[otherProgram.find(program) + program.size()] ^= 1;
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"a hash that matches but a sum that does not", forged},
      {"cut before the world's line", kept.substr(0, static_cast<size_t>(m.position(0)))},
      {"another program's", otherProgram},
      {"garbage", "garbage\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(Verdict(), c.text);
    test::ProgramRun r = Sim();
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(world + ": not valid JSON"), std::string::npos) << r.out;
  }

  fs::remove_all(Content());
  fs::copy(ISLET_CONTENT_DIR, Content(), fs::copy_options::recursive);
  Write(Verdict(), "garbage\n");
  EXPECT_EQ(Sim().status, 0);
  EXPECT_EQ(test::FileBytes(Verdict()).rfind("islet content check", 0), 0u) << "the damaged verdict is replaced";
  // A file where the folder should be: below XDG_CACHE_HOME, and below HOME for a relative one.
  const std::string file = (dir.Path() / "a-file").string();
  Write(file, "");
  for (const std::string& env : {"XDG_CACHE_HOME=" + file, "XDG_CACHE_HOME=relative HOME=" + file}) {
    test::ProgramRun r = Sim(env);
    EXPECT_EQ(r.status, 0) << env << "\n" << r.out;
  }
}

// A verdict of settled files keeps their stats and their folders'; a file written since is
// read again and holds only with the same bytes, a file that comes before another in the
// lookup order is found, and a new file in a listed folder is listed.
TEST_F(ContentCheckCacheTest, AFileWrittenOrAddedSinceTheVerdictIsSeen) {
  const fs::path shipped = ContentRoot::Get();
  ContentRoot::Set(Content());
  const std::string world = "Prefab/World/World_0";
  auto checkOnce = [&](std::string& out) {
    std::ostringstream report;
    bool ok = CheckHeadlessContentOnce(report, Verdict(), 0);  // every file counts as settled
    SingletonRegistry::Get().Reset();
    out = report.str();
    return ok;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool holds;        // the verdict holds: the check does not run
    const char* says;  // the check runs and refuses the content, saying this
  };
  // (No listing covers Materials/: only its folder's stat shows the new file.)
  const Case cases[] = {
      {"the same bytes written again", [&] { Write(Content() / (world + ".json"), test::FileBytes(Content() / (world + ".json"))); }, true, nullptr},
      {"one byte of the world", [&] { BreakOneByte(world + ".json"); }, false, "Prefab/World/World_0: not valid JSON"},
      {"a material file before its .json", [&] { Write(Content() / "Materials/Building", "{}"); }, false, nullptr},
      {"a new garbage template in a listed folder", [&] { Write(Content() / "Prefab/UI/Extra.json", "garbage"); }, false,
       "Prefab/UI/Extra: not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Content());
    fs::remove(Verdict());
    fs::copy(ISLET_CONTENT_DIR, Content(), fs::copy_options::recursive);
    std::string out;
    ASSERT_TRUE(checkOnce(out)) << out;
    const std::string kept = test::FileBytes(Verdict());
    EXPECT_EQ(kept.find("\t-\t"), std::string::npos) << "every file's stat is kept";
    EXPECT_EQ(kept.find("\t-\n"), std::string::npos) << "every folder's stat is kept";
    c.change();
    EXPECT_EQ(checkOnce(out), c.says == nullptr) << out;
    EXPECT_EQ(out.empty(), c.holds) << "a check that runs prints its report:\n" << out;
    if (c.says) {
      EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
  }
  ContentRoot::Set(shipped);
}

// Every file of the tree that the verdict does not name can be garbage and the headless check
// still passes: what the check depends on is all in the verdict.
TEST_F(ContentCheckCacheTest, TheVerdictNamesEveryFileTheCheckReads) {
  ASSERT_EQ(Sim().status, 0);
  std::set<std::string> named;
  std::istringstream lines(test::FileBytes(Verdict()));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("look\t", 0) != 0) continue;
    std::string file = line.substr(line.find('\t', 5) + 1);
    file = file.substr(0, file.find('\t'));
    if (!file.empty()) named.insert(fs::path(file).lexically_normal().string());
  }
  ASSERT_FALSE(named.empty());
  int spoiled = 0;
  for (const auto& e : fs::recursive_directory_iterator(Content())) {
    if (!e.is_regular_file() || named.count(e.path().lexically_normal().string())) continue;
    Write(e.path(), "garbage");
    ++spoiled;
  }
  EXPECT_GT(spoiled, 0) << "the models, sounds and pictures are not the headless check's";
  test::ProgramRun fresh = Sim(dir.Path() / "fresh-cache");
  EXPECT_EQ(fresh.status, 0) << fresh.out;
}

}  // namespace
}  // namespace islet::app
