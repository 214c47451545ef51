/*
 * Reads four child paths from numbered template properties and, once the node wakes, resolves them
 * into weak handles.
 */
#include "game/view/workers/GetObjectProxy.h"

#include <fmt/format.h>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace islet {

void GetObjectProxy::Load(const nlohmann::json& props) {
  for (size_t i = 0; i < paths.size(); ++i) ReadProp(props, fmt::format("Trans{0}", i + 1), paths[i], kTypeName);
}

void GetObjectProxy::Awake() {
  for (size_t i = 0; i < paths.size(); ++i) {
    // A slot that already holds a node, say one given through SetTrans, keeps it over its path.
    if (paths[i].empty() || slots[i]) continue;
    Node* found = GetNode()->Find(paths[i]);
    if (!found) Log::Warning(fmt::format("{0}: no child \"{1}\" for Trans{2}", GetNode()->Path(), paths[i], i + 1));
    slots[i].Reset(found);
  }
}

void GetObjectProxy::SetTrans(int slot, Node* node) {
  // Slot 1 is stored at index 0; numbers outside 1 to 4 are ignored.
  if (slot >= 1 && slot <= 4) slots[static_cast<size_t>(slot - 1)].Reset(node);
}

ISLET_REGISTER_COMPONENT(GetObjectProxy);

}  // namespace islet
