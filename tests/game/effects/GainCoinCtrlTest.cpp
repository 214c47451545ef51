/*
 * Follows bursts of coin icons from their start through a half-second jump and a flight at
 * constant speed to the counter, then back into the pool. Icons are found by searching the system
 * layer, so one that has returned to the pool no longer counts.
 */
#include "game/view/effects/GainCoinCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/effects/FxCoinProxy.h"
#include "game/view/ui/UIRootTwoD.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

class GainCoinCtrlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the random jump directions the same on each run.
    Random::Seed(7);
    ObjectPool::Instance().Init();
  }
  // The icons of the burst now on the system layer.
  static std::vector<FxCoinProxy*> Icons() {
    std::vector<FxCoinProxy*> out;
    for (FxCoinProxy* fx : UIRootTwoD::Instance()->LayerRoot(WindowType::System)->GetComponentsInChildren<FxCoinProxy>())
      out.push_back(fx);
    return out;
  }
};

TEST_F(GainCoinCtrlTest, BurstJumpsOneUnitInOwnDirectionsThenFliesToTheCounterAndBackToThePool) {
  const Vector3 start(1, 2, 0), counter(1, 6, 0);
  GainCoinCtrl::Instance()->ShowFlyEffect(0, start, counter, 8, "Wood");
  std::vector<FxCoinProxy*> icons = Icons();
  ASSERT_EQ(icons.size(), 8u);
  for (FxCoinProxy* fx : icons) EXPECT_EQ(fx->GetNode()->Position(), start);
  // The jump is over: each icon is at its FlyPos, one unit from the start.
  Advance(0.5);
  int distinct = 0;
  for (size_t i = 0; i < icons.size(); ++i) {
    EXPECT_NEAR(Vector3::Distance(icons[i]->FlyPos(), start), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(icons[i]->GetNode()->Position(), icons[i]->FlyPos()), 0.0f, 1e-3f) << i;
    // Compares with the first icon only, which itself counts as one.
    if (i == 0 || Vector3::Distance(icons[i]->FlyPos(), icons[0]->FlyPos()) > 1e-3f) ++distinct;
  }
  EXPECT_GT(distinct, 4) << "every icon leaves in its own random direction";
  // Each is now about 4 ± 1 units from the counter: at most 5 / 8 s of flight.
  Advance(0.7);
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(ObjectPool::Instance().IdleCount("FxFly(Clone)"), 8);
}

TEST_F(GainCoinCtrlTest, IconArrivesAtEightUnitsASecondAfterItsJump) {
  const Vector3 counter(0, 5, 0);
  GainCoinCtrl::Instance()->ShowFlyEffect(0, {0, 0, 0}, counter, 1, "Stone");
  FxCoinProxy* fx = Icons().at(0);
  // The jump ends 4 to 6 units from the counter.
  const float away = Vector3::Distance(fx->FlyPos(), counter);
  // If the jump ends 4.8 units away, the flight takes 4.8 / 8 = 0.6 s and the icon arrives at 1.1
  // s; the checks then fall at 1.0 and 1.2 s.
  Advance(0.5 + away / FxCoinProxy::SPEED - 0.1);
  EXPECT_EQ(Icons().size(), 1u) << "still flying";
  Advance(0.2);
  EXPECT_TRUE(Icons().empty());
}

TEST_F(GainCoinCtrlTest, TouchDuringTheJumpDoesNothing) {
  GainCoinCtrl::Instance()->ShowFlyEffect(0, {0, 0, 0}, {0, 3, 0}, 1, "Food");
  FxCoinProxy* fx = Icons().at(0);
  Advance(0.2);
  fx->OnPointerEnter({});
  EXPECT_FALSE(fx->CanCollect());
  Advance(0.3);
  EXPECT_NEAR(Vector3::Distance(fx->GetNode()->Position(), fx->FlyPos()), 0.0f, 0.1f) << "the jump went on";
  GainCoinCtrl::Instance()->ShowFlyEffect(0, {0, 0, 0}, {0, 3, 0}, 0, "Food");
  // The one icon is still the first burst's, on its way to the counter.
  EXPECT_EQ(Icons().size(), 1u) << "a count of 0 starts nothing";
}

}  // namespace
}  // namespace islet::test
