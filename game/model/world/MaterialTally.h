#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/model/workers/WorkerEnums.h"

namespace islet {

// Running counts of an area's resource nodes by collect kind: how many nodes are offered
// (collectable, not every unit reserved) and how many units are reserved. Each node tells its
// tally of every change (ResourceNode::CountIn), so the island's material is counted without
// a walk over the nodes. It also keeps which places of each of the area's node lists hold an
// offered node, so a plan visits those alone, in list order. Owned by the AreaInfo whose nodes
// it counts.
class MaterialTally {
 public:
  static constexpr int kKinds = static_cast<int>(CollectType::Forging) + 1;

  int Offered(CollectType kind) const { return Valid(kind) ? offered[Index(kind)] : 0; }
  int Reserved(CollectType kind) const { return Valid(kind) ? reserved[Index(kind)] : 0; }
  // Adds one node's share (negative to take it out).
  void Add(CollectType kind, int offeredNodes, int reservedUnits) {
    if (!Valid(kind)) return;
    offered[Index(kind)] += offeredNodes;
    reserved[Index(kind)] += reservedUnits;
  }
  // Marks place `slot` of the kind's node list as holding an offered node or not.
  void MarkOffered(CollectType list, size_t slot, bool on) {
    if (!Valid(list)) return;
    std::vector<uint64_t>& bits = offeredSlots[Index(list)];
    const size_t word = slot / 64;
    if (word >= bits.size()) {
      if (!on) return;
      bits.resize(word + 1);
    }
    const uint64_t bit = uint64_t{1} << (slot % 64);
    bits[word] = on ? bits[word] | bit : bits[word] & ~bit;
  }
  bool IsOfferedSlot(CollectType list, size_t slot) const {
    if (!Valid(list)) return false;
    const std::vector<uint64_t>& bits = offeredSlots[Index(list)];
    return slot / 64 < bits.size() && (bits[slot / 64] >> (slot % 64) & 1) != 0;
  }
  // Calls visit(slot) for each marked place of the kind's list in ascending order, until it
  // returns true; returns whether one did.
  template <class Visit>
  bool ForEachOfferedSlot(CollectType list, Visit&& visit) const {
    if (!Valid(list)) return false;
    const std::vector<uint64_t>& bits = offeredSlots[Index(list)];
    for (size_t w = 0; w < bits.size(); ++w)
      for (uint64_t left = bits[w]; left != 0; left &= left - 1)
        if (visit(w * 64 + static_cast<size_t>(std::countr_zero(left)))) return true;
    return false;
  }

 private:
  static bool Valid(CollectType kind) { return static_cast<int>(kind) >= 0 && static_cast<int>(kind) < kKinds; }
  static size_t Index(CollectType kind) { return static_cast<size_t>(kind); }

  std::array<int, kKinds> offered{};
  std::array<int, kKinds> reserved{};
  std::array<std::vector<uint64_t>, kKinds> offeredSlots{};
};

}  // namespace islet
