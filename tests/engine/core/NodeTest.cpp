#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

using namespace islet;

TEST(Node, FindsChildrenByPath) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b", a);
  Node* c = Node::Create("c", b);
  EXPECT_EQ(a->Find("b/c"), c);
  EXPECT_EQ(a->Find("b/x"), nullptr);
}
