#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace islet {

class Behaviour;

// Behaviours in creation order (by their creation number), found by binary search. A removal
// leaves an empty slot (compacted later), and an insertion before a walk's position moves the
// position along, so a pass visits each behaviour at most once and sees exactly the ones a
// walk over every behaviour in creation order would.
class BehaviourList {
 public:
  void Insert(Behaviour* b);
  void Remove(Behaviour* b);
  // Calls `visit` for each behaviour in order, including ones inserted after the current
  // position during the walk.
  template <class F>
  void Walk(F visit) {
    walking_ = true;
    for (cursor_ = 0; cursor_ < slots_.size(); ++cursor_)
      if (Behaviour* b = slots_[cursor_].behaviour) visit(b);
    walking_ = false;
    Compact();
  }
  int Count() const { return static_cast<int>(slots_.size()) - empty_; }
  // Every behaviour in order (empty slots skipped) as a snapshot.
  std::vector<Behaviour*> Snapshot() const;

 private:
  struct Slot {
    uint64_t order;
    Behaviour* behaviour;
  };
  size_t LowerBound(uint64_t order) const;
  void Compact();

  std::vector<Slot> slots_;
  size_t cursor_ = 0;
  int empty_ = 0;
  bool walking_ = false;
};

}  // namespace islet
