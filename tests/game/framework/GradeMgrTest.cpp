/*
 * Checks how experience turns into grades and how the gold amount is stored and announced.
 * Experience over the threshold is spent on grades, the remainder is kept, and the outcome goes
 * out as messages that a Recorder collects as lists of ints. Stored values have to be written
 * before Init, which reads them.
 */
#include "game/model/framework/GradeMgr.h"

#include "game/model/framework/CurrencyMgr.h"
#include "game/model/store/SaveKeys.h"
#include "game/model/bus/Send.h"
#include "support/LocalSaveFixture.h"

namespace islet::test {
namespace {

// Records the payloads of one message type.
struct Recorder {
  // The binding holds this object's address, so a Recorder must stay in place until its destructor
  // unregisters the same binding.
  explicit Recorder(SendType t) : type(t) { Send::RegisterMsg(type, BroadcastCallBack::Bind(this, &Recorder::On)); }
  ~Recorder() { Send::UnregisterMsg(type, BroadcastCallBack::Bind(this, &Recorder::On)); }
  void On(const Objs& objs) {
    std::vector<int> v;
    // Works for payloads made of ints only: ReadObj gives null for another type, and the result is
    // dereferenced at once.
    for (size_t i = 0; i < objs->size(); ++i) v.push_back(*ReadObj<int>(objs, i));
    got.push_back(v);
  }
  SendType type;
  std::vector<std::vector<int>> got;
};

using GradeMgrTest = LocalSaveFixture;

TEST_F(GradeMgrTest, ExperienceOverTheThresholdRaisesTheGrade) {
  auto& g = GradeMgr::Instance();
  g.Init();
  EXPECT_EQ(g.CurGrade(), 1);
  EXPECT_EQ(g.MaxExp(), 200);
  Recorder exp(SendType::ExpChange), grade(SendType::GradeChange);
  g.SetCurExp(30);
  g.SetCurExp(250);
  EXPECT_EQ(g.CurExp(), 50);
  EXPECT_EQ(g.CurGrade(), 2);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::Grade), 2);
  // A payload holds the change, the new experience and the new threshold: 30 to 250 is 220, and
  // 250 - 200 leaves 50 towards 300.
  EXPECT_EQ(exp.got, (std::vector<std::vector<int>>{{30, 30, 200}, {220, 50, 300}}));
  EXPECT_EQ(grade.got, (std::vector<std::vector<int>>{{1, 2}}));
}

// Enough experience for two grades at once gives both: what is left stays below the threshold.
TEST_F(GradeMgrTest, ExperienceForSeveralGradesGivesThemAll) {
  auto& g = GradeMgr::Instance();
  g.Init();
  Recorder exp(SendType::ExpChange);
  // 200 pays for grade 2 and 300 for grade 3; the 100 left is below the next threshold of 400. One
  // message reports the whole gain.
  g.OnExpAdd(MakeObjs(600));
  EXPECT_EQ(g.CurGrade(), 3);
  EXPECT_EQ(g.CurExp(), 100);
  EXPECT_EQ(exp.got, (std::vector<std::vector<int>>{{600, 100, 400}}));
}

TEST_F(GradeMgrTest, StoredGradeIsReadAtInit) {
  LocalSave::SetInt(SaveKeys::Grade, 4);
  auto& g = GradeMgr::Instance();
  g.Init();
  EXPECT_EQ(g.CurGrade(), 4);
  EXPECT_EQ(g.MaxExp(), 500);
  EXPECT_EQ(g.CurExp(), 0);
}

TEST_F(GradeMgrTest, GoldIsStoredAndAnnounced) {
  LocalSave::SetInt(SaveKeys::Gold, 10);
  auto& c = CurrencyMgr::Instance();
  c.Init();
  EXPECT_EQ(c.Gold(), 10);
  Recorder gold(SendType::GoldChange);
  c.SetGold(4);
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::Gold), 4);
  EXPECT_EQ(gold.got, (std::vector<std::vector<int>>{{-6, 4}}));
}

}  // namespace
}  // namespace islet::test
