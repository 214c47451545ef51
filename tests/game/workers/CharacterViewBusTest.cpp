#include <gtest/gtest.h>

#include <utility>

#include "game/model/bus/Send.h"
#include "game/view/workers/CarryProxy.h"
#include "game/view/workers/MoveProxy.h"
#include "support/WorkerSceneFixture.h"

namespace islet::test {
namespace {

using S = CharacterState;

// A worker tells its view over the bus what changed; every view hears every worker, so each
// must answer for its own worker only, and a cleared view for none.
class CharacterViewBusTest : public WorkerSceneFixture {};

TEST_F(CharacterViewBusTest, AViewShowsOnlyItsOwnWorkerAndNothingOnceCleared) {
  LoadIsland(2);
  CharacterInfo& a = Worker(0);
  CharacterInfo& b = Worker(1);
  MoveProxy* walkA = View(0).GetMoveProxy();
  MoveProxy* walkB = View(1).GetMoveProxy();
  a.SwitchState(S::ToFillIsland);
  b.SwitchState(S::WaitBuild);
  const Vector3 marker = walkA->EndPos();
  ASSERT_TRUE(walkA->HasPendingWalk());
  EXPECT_NE(walkB->EndPos(), marker) << "the other worker's view walked to the marker too";

  // Units collected or handed over go onto this worker's back only.
  const std::pair<SendType, Objs> told[] = {{SendType::CharacterCollected, MakeObjs(&b, 2)},
                                             {SendType::CharacterGotMaterial, MakeObjs(&b, MaterialType::Wood, 2)}};
  for (const auto& [type, objs] : told) {
    const int carriedA = View(0).GetCarryProxy()->GetCarryCount();
    const int carriedB = View(1).GetCarryProxy()->GetCarryCount();
    Send::SendMsg(type, objs);
    EXPECT_EQ(View(0).GetCarryProxy()->GetCarryCount(), carriedA) << EnumName(type);
    EXPECT_EQ(View(1).GetCarryProxy()->GetCarryCount(), carriedB + 2) << EnumName(type);
  }

  CharacterView& cleared = View(1);
  cleared.ClearData();
  EXPECT_EQ(CharacterView::Of(b), nullptr);
  const Vector3 before = walkB->EndPos();
  b.SwitchState(S::ToFillIsland);
  EXPECT_EQ(walkB->EndPos(), before) << "a cleared view still followed its worker";
}

// A worker is shown by the view bound to it last, and by none once that view is cleared or
// destroyed: a destroyed view that a worker still named would be walked after it is gone.
TEST_F(CharacterViewBusTest, AWorkerIsShownByItsLastBoundViewUntilThatOneGoes) {
  LoadIsland(1);
  CharacterInfo& a = Worker(0);
  CharacterView* first = &View(0);
  CharacterView& second = ShowView(a);
  EXPECT_EQ(CharacterView::Of(a), &second);
  first->ClearData();
  EXPECT_EQ(CharacterView::Of(a), &second) << "clearing an earlier view took the worker from the later one";
  views.pop_back();  // destroyed without ClearData
  EXPECT_EQ(CharacterView::Of(a), nullptr);
  EXPECT_FALSE(scene->ShowsWorker(a));
  a.SwitchState(S::Idle);
  a.CheckWarehouse();  // plans without walking anyone
}

}  // namespace
}  // namespace islet::test
