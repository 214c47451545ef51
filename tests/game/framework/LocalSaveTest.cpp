/*
 * Checks the key-value save store behind LocalSave: typed values, lists and maps kept as JSON,
 * enumerations and time stamps kept as text, and composed keys. A read that finds nothing, another
 * kind of value or text that does not parse gives the default or an empty container, and several
 * tests pair this with the log line it leaves. Later tests close and reopen the store to see what
 * outlasts a delete or a killed process.
 */
#include "game/model/store/LocalSave.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "game/model/store/SaveKeys.h"
#include "game/model/production/TaskEnums.h"
#include "support/LocalSaveFixture.h"
#include "support/StoredProgress.h"

namespace islet::test {
namespace {

using LocalSaveTest = LocalSaveFixture;

TEST_F(LocalSaveTest, BoolIsTrueOnlyForAStoredOne) {
  LocalSave::SetInt("two", 2);
  // The key exists, so the true default does not apply, and 2 is not 1.
  EXPECT_FALSE(LocalSave::GetBool("two", true));
  EXPECT_TRUE(LocalSave::GetBool("absent", true));
  EXPECT_FALSE(LocalSave::GetBool("absent"));
  LocalSave::SetBool("k", false);
  EXPECT_FALSE(LocalSave::GetBool("k", true));
  // Bools are kept as the ints 0 and 1, so this gives the stored 0 and not the default 5.
  EXPECT_EQ(LocalSave::GetInt("k", 5), 0);
  LocalSave::SetBool("k", true);
  EXPECT_EQ(LocalSave::GetInt("k"), 1);
}

TEST_F(LocalSaveTest, ListsReadAsStoredOrEmpty) {
  struct Case {
    const char* stored;
    std::vector<int> expected;
    bool logsError;
  };
  // A stored list is a JSON object with a target array. One bad element empties the whole result
  // instead of keeping the elements before it. 4294967296 is 2^32, so it must be rejected and not
  // wrapped to 0. An empty string counts as an empty list and logs nothing.
  const Case cases[] = {
      {"", {}, false},
      {R"({"target":[1,2]})", {1, 2}, false},
      {R"({"target":[]})", {}, false},
      {R"({"target":[1,2)", {}, true},            // cut short
      {R"([1,2])", {}, true},                     // not the wrapper
      {R"({"target":[1,"x"]})", {}, true},        // element of another type
      {R"({"target":[1e300]})", {}, true},        // does not fit an int
      {R"({"target":[4294967296]})", {}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.stored);
    LocalSave::SetString("list", c.stored);
    LogCapture log;
    EXPECT_EQ(LocalSave::GetList<int>("list"), c.expected);
    EXPECT_EQ(log.Contains(LogLevel::Error, "list holds a list that does not parse"), c.logsError);
  }
  EXPECT_TRUE(LocalSave::GetList<int>("absent").empty());
}

TEST_F(LocalSaveTest, ListsAndMapsRoundTripThroughTheStoredJson) {
  LocalSave::SetList<std::string>("names", {"Axe", "fishing rod"});
  EXPECT_EQ(LocalSave::GetString("names"), R"({"target":["Axe","fishing rod"]})");
  EXPECT_EQ(LocalSave::GetList<std::string>("names"), (std::vector<std::string>{"Axe", "fishing rod"}));

  OrderedMap<std::string, int> m;
  m["b"] = 2;
  m["a"] = 1;
  LocalSave::SetMap("map", m);
  // The insertion order b, a is kept rather than sorted, and the two arrays match by index.
  EXPECT_EQ(LocalSave::GetString("map"), R"({"keys":["b","a"],"values":[2,1]})");
  auto back = LocalSave::GetMap<std::string, int>("map");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back.begin()->first, "b");

  // Pairs up to the shorter list; a repeated key keeps its first value.
  LocalSave::SetString("map", R"({"keys":["x","y","x","z"],"values":[1,2,3]})");
  LogCapture log;
  auto uneven = LocalSave::GetMap<std::string, int>("map");
  // Four keys and three values pair up as x=1, y=2, x=3. The second x is ignored and z has no
  // value, which leaves two entries.
  EXPECT_EQ(uneven.size(), 2u);
  EXPECT_EQ(*uneven.Find("x"), 1);
  EXPECT_FALSE(uneven.Contains("z"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "repeats keys"));
}

TEST_F(LocalSaveTest, ReadOfAnotherKindGivesTheDefaultWithAWarning) {
  LocalSave::SetString("s", "text");
  LocalSave::SetFloat("f", 1.5f);
  LogCapture log;
  EXPECT_EQ(LocalSave::GetInt("s", 9), 9);
  EXPECT_EQ(LocalSave::GetString("f", "d"), "d");
  EXPECT_EQ(LocalSave::GetFloat("f"), 1.5f);
  // Reading s as an int and f as a string warn once each; reading f as a float matches its kind
  // and does not.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(LocalSaveTest, EnumerationsAndTimeStampsAreStoredAsText) {
  LocalSave::SetEnum("state", TaskState::Doing);
  EXPECT_EQ(LocalSave::GetString("state"), "Doing");
  EXPECT_EQ(LocalSave::GetEnum("state", TaskState::None), TaskState::Doing);
  EXPECT_EQ(LocalSave::GetEnum("absent", TaskState::Unclaim), TaskState::Unclaim);
  LocalSave::SetString("state", "Doingg");
  // The whole name has to match: Doingg gives the default, not Doing.
  EXPECT_EQ(LocalSave::GetEnum("state", TaskState::None), TaskState::None);

  // An enumerator can also serve as the key. It is turned into its name, so the text key Making
  // reaches the same value.
  LocalSave::SetInt(TaskState::Making, 1);
  EXPECT_EQ(LocalSave::GetInt("Making"), 1);
  EXPECT_EQ(LocalSave::GetInt(TaskState::Making), 1);

  LocalSave::SetTimeStamp("date", 1700000000123LL);
  EXPECT_EQ(LocalSave::GetString("date"), "1700000000123");
  EXPECT_EQ(LocalSave::GetTimeStamp("date"), 1700000000123LL);
  // Leading digits are not enough: 12abc is rejected as a whole instead of being read as 12.
  LocalSave::SetString("date", "12abc");
  LogCapture log;
  EXPECT_EQ(LocalSave::GetTimeStamp("date", 0), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a time stamp"));
}

TEST_F(LocalSaveTest, KeysFollowTheOwnersScheme) {
  // Keys nest: World(0) gives World0, the owner puts its own name and number in front, and Field
  // appends the last part after an underscore. A changed spelling would no longer find values
  // stored under the old one.
  const std::string world = SaveKeys::World(0);
  EXPECT_EQ(SaveKeys::Field(SaveKeys::WareHouse(world), std::string(SaveKeys::WarehouseCount) + "Wood"),
            "WareHouse_World0_WarehouseCountWood");
  EXPECT_EQ(SaveKeys::Field(SaveKeys::Area(2, world), SaveKeys::Unlock), "Area_2_World0_Unlock");
  EXPECT_EQ(SaveKeys::Field(SaveKeys::Task(101, world), SaveKeys::TaskLevel), "Task_101_World0_Level");
  EXPECT_EQ(SaveKeys::Field(SaveKeys::TaskMgr(world), SaveKeys::CreateProgress), "TaskMgr_World0_CreateProgress");
  EXPECT_EQ(SaveKeys::Field(SaveKeys::Character(0, world), SaveKeys::CharacterActiveState),
            "Character_0_World0_CharacterActiveState");
}

TEST_F(LocalSaveTest, DeleteAllLeavesOnlyDefaultsAfterTheNextStart) {
  LocalSave::SetInt(SaveKeys::Level, 3);
  LocalSave::SetBool(SaveKeys::Field(SaveKeys::Area(1, SaveKeys::World(0)), SaveKeys::Unlock), true);
  // This key is not built from SaveKeys and must go as well: DeleteAll empties the whole store,
  // not a list of known keys.
  LocalSave::SetString("sdk.consent", "yes");
  EXPECT_TRUE(LocalSave::DeleteAll());
  Reopen();
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::Level, 1), 1);
  EXPECT_FALSE(LocalSave::GetBool(SaveKeys::Field(SaveKeys::Area(1, SaveKeys::World(0)), SaveKeys::Unlock)));
  EXPECT_FALSE(LocalSave::HasKey("sdk.consent"));
  EXPECT_EQ(LocalSave::Store().Size(), 0u);
}

TEST_F(LocalSaveTest, ValueSetRightBeforeAKillIsReadOnTheNextStart) {
  // Closed before the fork so that the child opens the store itself, and the parent opens it again
  // only after the child has died.
  LocalSave::Close();
  pid_t pid = fork();
  // The child must not leave this branch, or it would run the rest of the tests in a second
  // process.
  if (pid == 0) {
    LocalSave::Open(dataDir.Path());
    LocalSave::SetInt("Gold", 1234);
    {
      // The batch ends with this scope, before the kill, so both a single write and a batched pair
      // are tested.
      LocalSave::Batch batch;
      LocalSave::SetInt(TaskKey(101, SaveKeys::TaskLevel), 2);
      LocalSave::SetEnum(TaskKey(101, SaveKeys::TaskState), TaskState::Unclaim);
    }
    // SIGKILL cannot be caught, so no destructor, exit handler or Close runs in the child. What
    // the parent reads later had to leave the process during the writes themselves.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // A crash during the writes would show up as another signal, so this also tells that the child
  // got as far as raise.
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  LocalSave::Open(dataDir.Path());
  EXPECT_EQ(LocalSave::GetInt("Gold"), 1234);
  EXPECT_EQ(LocalSave::GetInt(TaskKey(101, SaveKeys::TaskLevel)), 2);
  EXPECT_EQ(LocalSave::GetEnum(TaskKey(101, SaveKeys::TaskState), TaskState::None), TaskState::Unclaim);
}

TEST_F(LocalSaveTest, NoStoreOpenMeansDefaultsAndFailedWrites) {
  LocalSave::Close();
  LogCapture log;
  EXPECT_FALSE(LocalSave::IsOpen());
  EXPECT_FALSE(LocalSave::SetInt("Gold", 5));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write Gold"));
}

TEST_F(LocalSaveTest, UncaughtExceptionLogsTheCrashLine) {
  // EXPECT_DEATH runs the block in a child process and matches the pattern against its stderr, so
  // console logging is switched on there. The pattern repeats the logged spelling and has to
  // change together with it.
  EXPECT_DEATH(
      {
        Log::SetConsoleEnabled(true);
        LocalSave::InstallCrashHandler();
        std::terminate();
      },
      "CrashCallBack :CarshHandle");
}

}  // namespace
}  // namespace islet::test
