#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace islet {

class Node;

// The attachment points of a worker template, named by the template: Trans1 holds the tool
// models, Trans2 is the root of the carried items, Trans3 the point where the next carried item
// goes, Trans4 the shadow. Template properties "Trans1" to "Trans4" are paths below the node.
class GetObjectProxy : public ComponentBase<GetObjectProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "GetObjectProxy";

  void Load(const nlohmann::json& props) override;
  // Resolves the paths; a path naming no child leaves its slot null.
  void Awake() override;

  Node* Trans1() const { return slots[0].Get(); }
  Node* Trans2() const { return slots[1].Get(); }
  Node* Trans3() const { return slots[2].Get(); }
  Node* Trans4() const { return slots[3].Get(); }
  // Sets a slot directly (1 to 4), for nodes built in code.
  void SetTrans(int slot, Node* node);

 private:
  std::array<std::string, 4> paths;
  std::array<Weak<Node>, 4> slots;
};

}  // namespace islet
