/*
 * Walks a slash-separated path one segment at a time from a starting node, and clicks the button
 * found at its end. FindIndexedPath cuts off each segment, and Step picks the matching child by
 * name and count. ClickButton builds on that walk, then checks the button and the node's opacity
 * groups before it clicks.
 */
#include "engine/ui/UiPath.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiButton.h"

namespace islet {
namespace {
// The child named `name`, or with "NAME#N" the N-th child of that name. A '#' not followed by
// digits alone is part of the name.
const Node* Step(const Node* at, std::string_view segment) {
  std::string_view name = segment;
  int index = 0;
  size_t hash = segment.rfind('#');
  if (hash != std::string_view::npos && hash + 1 < segment.size()) {
    std::string_view digits = segment.substr(hash + 1);
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec == std::errc() && end == digits.data() + digits.size()) {
      name = segment.substr(0, hash);
      index = n;
    }
  }
  // The count drops only on a name match: with "Item#2" and children Item, Icon, Item, Item it
  // goes 2, 1, 0 and returns the last.
  for (auto& ch : at->Children())
    if (ch->Name() == name && index-- == 0) return ch.get();
  return nullptr;
}
}  // namespace

Node* FindIndexedPath(const Node* root, std::string_view path) {
  const Node* at = root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty segments are skipped, so "a//b" equals "a/b" and an empty path gives root itself.
    if (!segment.empty()) at = Step(at, segment);
  }
  return const_cast<Node*>(at);
}

bool ClickButton(const Node* root, std::string_view path) {
  Node* node = root ? FindIndexedPath(root, path) : nullptr;
  UiButton* button = node ? node->GetComponent<UiButton>() : nullptr;
  if (!button) {
    Log::Warning(std::string("ClickButton: no button at ") + std::string(path));
    return false;
  }
  if (!button->CanClick() || !OpacityGroup::AllowsRaycasts(node)) return false;
  return button->Click();
}

}  // namespace islet
