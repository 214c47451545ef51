#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace islet {

size_t BehaviourList::LowerBound(uint64_t order) const {
  auto it = std::lower_bound(slots_.begin(), slots_.end(), order,
                             [](const Slot& s, uint64_t o) { return s.order < o; });
  return static_cast<size_t>(it - slots_.begin());
}

void BehaviourList::Insert(Behaviour* b) {
  const uint64_t order = b->CreationOrder();
  size_t at = LowerBound(order);
  if (at < slots_.size() && slots_[at].order == order) {
    // Its own slot, emptied earlier in this walk.
    if (!slots_[at].behaviour) {
      slots_[at].behaviour = b;
      --empty_;
    }
    return;
  }
  slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), Slot{order, b});
  if (walking_ && at <= cursor_) ++cursor_;
}

void BehaviourList::Remove(Behaviour* b) {
  size_t at = LowerBound(b->CreationOrder());
  if (at >= slots_.size() || slots_[at].behaviour != b) return;
  // Emptied, not erased: a subtree destroyed at once would otherwise move the rest of the
  // list once per behaviour. Empty slots go when they are a quarter of the list.
  slots_[at].behaviour = nullptr;
  ++empty_;
  if (!walking_ && static_cast<size_t>(empty_) * 4 > slots_.size()) Compact();
}

void BehaviourList::Compact() {
  if (empty_ == 0) return;
  std::erase_if(slots_, [](const Slot& s) { return s.behaviour == nullptr; });
  empty_ = 0;
}

std::vector<Behaviour*> BehaviourList::Snapshot() const {
  std::vector<Behaviour*> out;
  out.reserve(slots_.size());
  for (const Slot& s : slots_)
    if (s.behaviour) out.push_back(s.behaviour);
  return out;
}

}  // namespace islet
