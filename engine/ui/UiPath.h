#pragma once
#include <string_view>

namespace islet {

class Node;

// Finds the descendant of `root` at a slash-separated path whose segments may be indexed:
// "NAME#N" is the N-th child (from 0) among the children named NAME, so pooled items that share
// a name can be told apart ("Content/Item(Clone)#2/Root/build button"). A plain segment is the
// first child of that name. Inactive nodes are found too. Null when a step is missing.
Node* FindIndexedPath(const Node* root, std::string_view path);

// Clicks the button at `path` below `root` (indexed segments allowed) as a finger would. A
// finger cannot click a hidden node, a button that is not interactable or disabled, a button
// under a group that is not interactable, or one under a group that lets pointers through;
// then nothing happens. Returns
// whether the button clicked. A path that finds nothing, or a node without a button, logs a
// warning naming the path.
bool ClickButton(const Node* root, std::string_view path);

}  // namespace islet
