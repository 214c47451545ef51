/*
 * Tracks the units taken from and reserved on a node, and mirrors its share into a tally. A worker
 * reserves through SetReserve and takes single units through BeCollect; the last unit empties the
 * node until Regrow has run its time. Reserving, emptying and growing back each go through
 * Retally, which swaps the share last counted for the current one, and then post
 * RefreshResidueMaterial so that the island's counts follow.
 */
#include "game/model/world/ResourceNode.h"

#include <algorithm>

#include "game/model/bus/Send.h"

namespace islet {

namespace {
struct NodeKind {
  int units;
  float regrowth;
};
// By CollectType value, OneWood to OneCopper.
constexpr NodeKind kNodeKinds[] = {{1, 10}, {6, 30}, {1, 10}, {4, 30}, {3, 30}, {99999999, 60}, {2, 30}, {1, 8}};
constexpr int kNodeKindCount = static_cast<int>(sizeof(kNodeKinds) / sizeof(kNodeKinds[0]));

// Null for a value outside the table, on which the callers fall back to their defaults; value 4,
// for instance, gives 3 units and 30 s.
const NodeKind* KindOf(CollectType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kNodeKindCount ? &kNodeKinds[i] : nullptr;
}
}  // namespace

int ResourceNode::CanCollectCountOf(islet::CollectType type) {
  const NodeKind* k = KindOf(type);
  return k ? k->units : 0;
}

float ResourceNode::ShowTimeOf(islet::CollectType type) {
  const NodeKind* k = KindOf(type);
  return k ? k->regrowth : 10.0f;
}

void ResourceNode::Init(islet::CollectType type) {
  canCollect = true;
  timer = 0;
  collectType = type;
  reserveCount = 0;
  // A kind outside the table leaves the unit count and regrowth time as they were.
  if (KindOf(type)) {
    showTime = ShowTimeOf(type);
    canCollectCount = CanCollectCountOf(type);
  }
  Retally();
}

void ResourceNode::GrowBack() {
  curCollectCount = 0;
  canCollect = true;
  timer = 0;
  Retally();
  if (showListener) showListener(true);
  Send::SendMsg(SendType::RefreshResidueMaterial);
}

void ResourceNode::SetReserve(const CharacterInfo* worker, int delta) {
  reserveCount = std::max(0, reserveCount + delta);
  int& entry = characterReserveCountDic[worker];
  entry = std::max(0, entry + delta);
  ReserveCountDebug = reserveCount;
  IsBeReserve = reserveCount == canCollectCount;
  Retally();
  Send::SendMsg(SendType::RefreshResidueMaterial);
}

void ResourceNode::ClearCharacterReserve(const CharacterInfo* worker) {
  // The delta is the worker's own entry negated, so the entry ends at 0 and the total falls by
  // that much; a worker without an entry changes neither.
  SetReserve(worker, -characterReserveCountDic[worker]);
}

bool ResourceNode::BeCollect(const CharacterInfo* worker) {
  if (!canCollect) return false;
  SetReserve(worker, -1);
  ++curCollectCount;
  // SetReserve tallied before the unit was counted as taken. With 3 units, 1 taken and 2 reserved,
  // it saw 1 reserved of 2 left, so offered; now it is 1 of 1, so not offered.
  Retally();
  CheckCanCollect();
  return true;
}

void ResourceNode::CheckCanCollect() {
  if (curCollectCount < canCollectCount) return;
  reserveCount = 0;
  characterReserveCountDic.clear();
  ReserveCountDebug = 0;
  IsBeReserve = false;
  canCollect = false;
  timer = 0;
  Retally();
  if (showListener) showListener(false);
  Send::SendMsg(SendType::RefreshResidueMaterial);
}

void ResourceNode::SetCanCollect(bool value) {
  canCollect = value;
  timer = 0;
  Retally();
  if (showListener) showListener(value);
}

void ResourceNode::CountIn(MaterialTally* tally) { CountIn(tally, counted.list, kNoSlot); }

void ResourceNode::CountIn(MaterialTally* tally, islet::CollectType list, size_t slot) {
  // The old share leaves the old tally first, under the kind and slot it was added with; zeroing
  // the record then lets Retally add the whole share to the new tally.
  if (counted.tally) {
    counted.tally->Add(counted.kind, -counted.offered, -counted.reserved);
    if (counted.slot != kNoSlot) counted.tally->MarkOffered(counted.list, counted.slot, false);
  }
  counted.tally = tally;
  counted.offered = counted.reserved = 0;
  counted.list = list;
  counted.slot = slot;
  Retally();
}

void ResourceNode::Retally() {
  if (!counted.tally) return;
  const int offered = IsOffered() ? 1 : 0;
  // The old share goes out under the kind it was counted as, since Init may have changed the kind.
  // Going from 1 to 2 reserved while still offered adds (-1, -1), then (1, 2): one more reserved.
  counted.tally->Add(counted.kind, -counted.offered, -counted.reserved);
  counted.tally->Add(collectType, offered, reserveCount);
  counted.kind = collectType;
  counted.offered = offered;
  counted.reserved = reserveCount;
  if (counted.slot != kNoSlot) counted.tally->MarkOffered(counted.list, counted.slot, offered != 0);
}

int ResourceNode::GetReserveCount(const CharacterInfo* worker) const {
  // Looked up with find, so that asking about a worker adds no entry.
  auto it = characterReserveCountDic.find(worker);
  return it == characterReserveCountDic.end() ? 0 : it->second;
}

}  // namespace islet
