/*
 * Tracks the units of one resource node while workers reserve and take them, and regrows it once
 * empty. Init has to run before collecting, because the capacity starts at 0. BeCollect uses up
 * one reservation and one unit, CheckCanCollect closes the node when the taken count reaches the
 * capacity, and Update reopens it after showTime seconds. Reservation changes, exhaustion and
 * regrowth post RefreshResidueMaterial.
 */
#include "game/workers/MaterialProxy.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "game/bus/Send.h"

namespace islet {

namespace {
struct NodeKind {
  int units;
  float regrowth;
};
// By CollectType value, OneWood to OneCopper.
constexpr NodeKind kNodeKinds[] = {{1, 10}, {6, 30}, {1, 10}, {4, 30}, {3, 30}, {99999999, 60}, {2, 30}, {1, 8}};
constexpr int kNodeKindCount = static_cast<int>(sizeof(kNodeKinds) / sizeof(kNodeKinds[0]));

// Null for a value outside the table; SetShowTime and SetCanCollectCount then keep the node's
// previous figures instead of taking the defaults of the static lookups.
const NodeKind* KindOf(CollectType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kNodeKindCount ? &kNodeKinds[i] : nullptr;
}
}  // namespace

int MaterialProxy::CanCollectCountOf(islet::CollectType type) {
  const NodeKind* k = KindOf(type);
  return k ? k->units : 0;
}

float MaterialProxy::ShowTimeOf(islet::CollectType type) {
  const NodeKind* k = KindOf(type);
  return k ? k->regrowth : 10.0f;
}

void MaterialProxy::Awake() { itemGO.Reset(GetNode()->GetChild(0)); }

void MaterialProxy::Update() {
  if (canCollect) return;
  timer += Time::DeltaTime();
  if (timer < showTime) return;
  // After exhaustion the taken count stays at capacity until this reset, so the residue reads 0
  // during regrowth.
  curCollectCount = 0;
  canCollect = true;
  timer = 0;
  Show(true);
  Send::SendMsg(SendType::RefreshResidueMaterial);
}

void MaterialProxy::Init(islet::CollectType type) {
  // Read before Show, which writes startAngle back and would otherwise turn the model to an
  // outdated angle.
  if (Node* item = itemGO.Get()) startAngle = item->LocalEulerAngles();
  canCollect = true;
  timer = 0;
  Show(true);
  collectType = type;
  reserveCount = 0;
  SetShowTime();
  SetCanCollectCount();
}

void MaterialProxy::SetShowTime() {
  if (KindOf(collectType)) showTime = ShowTimeOf(collectType);
}

void MaterialProxy::SetCanCollectCount() {
  if (KindOf(collectType)) canCollectCount = CanCollectCountOf(collectType);
}

void MaterialProxy::SetReserve(const CharacterInfo* worker, int delta) {
  reserveCount = std::max(0, reserveCount + delta);
  int& entry = characterReserveCountDic[worker];
  entry = std::max(0, entry + delta);
  ReserveCountDebug = reserveCount;
  IsBeReserve = reserveCount == canCollectCount;
  Send::SendMsg(SendType::RefreshResidueMaterial);
}

void MaterialProxy::ClearCharacterReserve(const CharacterInfo* worker) {
  // A worker holding 2 of a total of 5 leaves 3; one without an entry gets an entry of 0 and the
  // total stays.
  SetReserve(worker, -characterReserveCountDic[worker]);
}

bool MaterialProxy::BeCollect(const CharacterInfo* worker) {
  if (!canCollect) return false;
  // The reservation falls before the exhaustion check, which clears the map; the other way round
  // the worker's entry would be put back into the emptied map.
  SetReserve(worker, -1);
  ++curCollectCount;
  CheckCanCollect();
  return true;
}

void MaterialProxy::CheckCanCollect() {
  if (curCollectCount < canCollectCount) return;
  reserveCount = 0;
  characterReserveCountDic.clear();
  ReserveCountDebug = 0;
  IsBeReserve = false;
  canCollect = false;
  timer = 0;
  if (Node* item = itemGO.Get()) item->SetActive(false);
  Send::SendMsg(SendType::RefreshResidueMaterial);
}

int MaterialProxy::GetReserveCount(const CharacterInfo* worker) const {
  auto it = characterReserveCountDic.find(worker);
  return it == characterReserveCountDic.end() ? 0 : it->second;
}

// Leaves the taken count and reservations as they are. After false, Update brings the node back
// once showTime has passed.
void MaterialProxy::SetCanCollect(bool value) {
  canCollect = value;
  timer = 0;
  Show(value);
}

void MaterialProxy::Show(bool value) {
  Node* item = itemGO.Get();
  if (item) item->SetActive(value);
  if (!value) return;
  if (item) item->SetLocalEulerAngles(startAngle);
  GetNode()->SetLocalScale(Vector3::Zero());
  NodeTweens::Scale(GetNode(), 1.0f, kPopInTime);
}

void MaterialProxy::Shake() { NodeTweens::ShakeRotation(GetNode(), 0.2f, Vector3(6, 6, 6), 40, 90, true); }

ISLET_REGISTER_COMPONENT(MaterialProxy);

}  // namespace islet
