#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/workers/CarryItemProxy.h"
#include "game/view/workers/CarryProxy.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/workers/GetObjectProxy.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

// A worker's back as its template lays it out: a carry root and a carry point above it.
class CarryProxyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CollectMap::InitMaterialHeavyDic();
    ObjectPool::Instance().Init();
    worker = Node::Create("Worker");
    Node* root = Node::Create("CarryRoot", worker);
    point = Node::Create("CarryPoint", root);
    point->SetLocalPosition({0, 1, -0.3f});
    auto* points = worker->AddComponent<GetObjectProxy>();
    points->SetTrans(2, root);
    points->SetTrans(3, point);
    carry = worker->AddComponent<CarryProxy>();
  }
  CarryItemProxy* Pick(const char* name) {
    Node* node = ObjectPool::Instance().Get("Material", name, nullptr, true);
    EXPECT_NE(node, nullptr) << name;
    auto* item = node->GetComponent<CarryItemProxy>();
    item->Show();
    carry->CarryItem(item);
    return item;
  }
  static bool InPool(const CarryItemProxy* item) {
    return !item->GetNode()->ActiveSelf() && item->GetNode()->Parent() == ObjectPool::Instance().PoolTrans();
  }

  Node* worker = nullptr;
  Node* point = nullptr;
  CarryProxy* carry = nullptr;
};

TEST_F(CarryProxyTest, EachItemRaisesTheCarryPointAndClearingResetsIt) {
  CarryItemProxy* first = Pick("Wood");
  for (const char* name : {"Stone", "Coconut", "Steel"}) Pick(name);
  EXPECT_EQ(first->MaterialType, MaterialType::Wood);
  EXPECT_NEAR(point->LocalPosition().y, 1 + 1.2f, 1e-5f);
  EXPECT_NEAR(first->GetNode()->Position().y, 1, 1e-5f) << "the first item sits at the empty-stack place";
  EXPECT_EQ(carry->GetCarryCount(), 4);

  carry->RemoveCarryItem(nullptr);  // not listed: only the point is refreshed
  EXPECT_EQ(carry->GetCarryCount(), 4);

  carry->ClearAllCarry();
  EXPECT_EQ(carry->GetCarryCount(), 0);
  EXPECT_NEAR(point->LocalPosition().y, 1, 1e-5f);
  EXPECT_TRUE(InPool(first));
}

TEST_F(CarryProxyTest, ItemsPopInFromNothing) {
  CarryItemProxy* item = Pick("Fish");
  EXPECT_EQ(item->GetNode()->LocalScale(), Vector3::Zero());
  Advance(0.3);
  EXPECT_NEAR(item->GetNode()->LocalScale().x, 1, 1e-5f);
}

// At the forge only the copper flies, one item every 0.3 s, each along an arc one unit above
// its start for 0.8 s, then back to the pool; what else is carried, or picked up during the
// throws (the forged steel), stays on the back.
TEST_F(CarryProxyTest, ThrowingCopperIsPacedAndLeavesTheRest) {
  Node* pot = Node::Create("ThrowPoint");
  pot->SetPosition({6, 0, 0});
  CarryItemProxy* copper[] = {Pick("Copper"), Pick("Copper"), Pick("Copper")};
  CarryItemProxy* wood = Pick("Wood");
  carry->ThrowAllCarry(pot, MaterialType::Copper);
  EXPECT_EQ(carry->GetCarryCount(), 1);

  Tick();
  EXPECT_TRUE(copper[0]->IsFlying());
  EXPECT_FALSE(copper[1]->IsFlying());
  EXPECT_NEAR(copper[0]->ThrowPath()[1].y, copper[0]->ThrowPath()[0].y + 1, 1e-5f);
  EXPECT_EQ(copper[0]->ThrowPath()[2], pot->Position());
  CarryItemProxy* steel = Pick("Steel");

  Advance(0.3);
  EXPECT_TRUE(copper[1]->IsFlying());
  EXPECT_FALSE(copper[2]->IsFlying());
  Advance(0.3);
  EXPECT_TRUE(copper[2]->IsFlying());
  Advance(0.3);
  EXPECT_TRUE(InPool(copper[0])) << "landed after 0.8 s";
  EXPECT_FALSE(InPool(copper[2]));
  Advance(0.6);
  for (CarryItemProxy* c : copper) EXPECT_TRUE(InPool(c));
  EXPECT_FALSE(InPool(wood));
  EXPECT_FALSE(InPool(steel));
  EXPECT_EQ(carry->GetCarryCount(), 2);
}

}  // namespace
}  // namespace islet::test
