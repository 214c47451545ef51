/*
 * Turns finger positions into hits on graphics and sends pointer events to the listeners above
 * them. PointerDown hit-tests once, picks the receivers and stores them in a Press; PointerMove
 * updates that press, and PointerUp and PointerCancel both finish it through End. Listeners may
 * call back into this class and change presses_, so the code works on copies or looks the press up
 * again after a callback. Receivers are held weakly and checked again at delivery.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WorldUi.h"

namespace islet {
namespace {
UiEventSystem* g_events = nullptr;

// The parent-space point in the node's local space (the UI is flat: z is dropped).
Vector2 ToLocal(const Node* n, Vector2 p) {
  // Undoes the node's transform in reverse order: position, rotation, then scale. A node at (100,
  // 50) with scale 2 turns the parent point (120, 50) into (10, 0). An axis with zero scale gives
  // 0 instead of dividing by it.
  Vector3 q = Vector3{p.x, p.y, 0} - n->LocalPosition();
  if (!(n->LocalRotation() == Quaternion::Identity())) q = n->LocalRotation().Inverse() * q;
  Vector3 s = n->LocalScale();
  return {s.x != 0 ? q.x / s.x : 0, s.y != 0 ? q.y / s.y : 0};
}

// Edges count as inside: a 100 x 100 rectangle with a centred pivot holds -50 to 50 on both axes.
bool Inside(const UiRect& r, Vector2 size, Vector2 p) {
  Vector2 min = r.LocalMinOf(size);
  return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
}

bool Live(const Component* c) {
  auto* b = dynamic_cast<const Behaviour*>(c);
  return b && b->IsActiveAndEnabled();
}

// The topmost hit in the subtree of n; parentSize is the size of n's parent's rectangle.
Graphic* HitNode(const Node* n, Vector2 parentPoint, Vector2 parentSize) {
  if (!n->ActiveSelf()) return nullptr;
  Vector2 p = ToLocal(n, parentPoint);
  const UiRect* rect = nullptr;
  Graphic* graphic = nullptr;
  bool clip = false;
  for (auto& c : n->Components()) {
    Component* raw = c.get();
    // The engine's own UI types by name first: a dynamic cast per component would be most of
    // the cost of a hit test.
    const char* type = raw->TypeName();
    std::string_view typeView(type);
    // Comparing pointers is the quick path; the text comparison covers equal names stored at
    // different addresses. The static casts below rely on the name matching the real type.
    auto is = [&](std::string_view name) { return type == name.data() || typeView == name; };
    if (is(UiRect::kTypeName)) {
      rect = static_cast<const UiRect*>(raw);
    } else if (is(UiImage::kTypeName) || is(UiText::kTypeName)) {
      if (!graphic) graphic = static_cast<Graphic*>(raw);
    } else if (is(OpacityGroup::kTypeName)) {
      auto* og = static_cast<const OpacityGroup*>(raw);
      // Gives up the whole subtree, not just this node's graphic.
      if (og->Enabled() && !og->BlocksRaycasts()) return nullptr;
    } else if (is(RectClip::kTypeName)) {
      clip = clip || static_cast<const RectClip*>(raw)->Enabled();
    } else if (!is(UiButton::kTypeName)) {
      if (auto* g = dynamic_cast<Graphic*>(raw); g && !graphic) graphic = g;
    }
  }
  // A node without a UiRect cannot be hit itself, but its children are still tested, with a parent
  // size of zero.
  Vector2 size = rect ? rect->SizeIn(parentSize) : Vector2{};
  // Without a clip, children that stick out of this rectangle can still be hit, so the node's own
  // bounds are tested only after them.
  if (clip && rect && !Inside(*rect, size, p)) return nullptr;
  auto& kids = n->Children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Graphic* hit = HitNode(it->get(), p, size)) return hit;
  if (graphic && rect && graphic->RaycastTarget() && graphic->Enabled() && Inside(*rect, size, p)) return graphic;
  return nullptr;
}

// The nearest listener, from `node` up, that takes the kind of event `takes` asks about.
template <class Takes>
Component* Receiver(Node* node, Takes takes) {
  // Listeners that are not live are passed over, so the event climbs to the next one up. A button
  // that is merely not interactable is still live: it takes the click and refuses it, and nothing
  // above receives it.
  for (; node; node = node->Parent())
    for (auto& c : node->Components())
      if (auto* l = dynamic_cast<PointerListener*>(c.get()); l && takes(*l) && Live(c.get())) return c.get();
  return nullptr;
}

// Checked at each delivery, since the receiver may have gone or been disabled after the press
// began.
PointerListener* ListenerOf(const Weak<Component>& w) {
  Component* c = w.Get();
  return c && Live(c) ? dynamic_cast<PointerListener*>(c) : nullptr;
}

bool TakesDown(const PointerListener& l) { return l.HandlesDown(); }
bool TakesClick(const PointerListener& l) { return l.HandlesClick(); }
bool TakesDrag(const PointerListener& l) { return l.HandlesDrag(); }
bool TakesEnter(const PointerListener& l) { return l.HandlesEnter(); }
}  // namespace

UiEventSystem& UiEventSystem::Instance() { return RegistryInstance(g_events); }

Graphic* UiEventSystem::HitTest(Vector2 screen) {
  for (CanvasLayer* layer : CanvasLayer::TopDown()) {
    Vector2 p = layer->ScreenToCanvas(screen);
    Vector2 size = layer->CanvasSize();
    auto& kids = layer->GetNode()->Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (Graphic* hit = HitNode(it->get(), p, size)) return hit;
  }
  // Below the layers, the panels placed in the world, topmost first, where they are drawn.
  auto holders = WorldUi::Holders();
  for (auto h = holders.rbegin(); h != holders.rend(); ++h) {
    auto p = WorldUi::FromScreen(*h, screen);
    if (!p) continue;
    auto& kids = (*h)->Children();
    // The parent size passed here is zero, so stretched anchors add nothing and a panel's size is
    // its size delta.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->GetComponent<UiRect>())
        if (Graphic* hit = HitNode(it->get(), *p, {})) return hit;
  }
  return nullptr;
}

// The pointer is into presses_, so it must not be kept across a listener call that could add or
// remove a press.
UiEventSystem::Press* UiEventSystem::Find(int fingerId) {
  for (auto& p : presses_)
    if (p.fingerId == fingerId) return &p;
  return nullptr;
}

bool UiEventSystem::Holds(int fingerId) const {
  return std::any_of(presses_.begin(), presses_.end(), [fingerId](auto& p) { return p.fingerId == fingerId; });
}

bool UiEventSystem::WouldClick(const Press& p, Vector2 position) const {
  // Without the null check, a press with no click receiver would match a graphic that has none
  // either.
  if (!p.eligibleForClick || !p.click.Get()) return false;
  Graphic* hit = HitTest(position);
  return hit && Receiver(hit->GetNode(), TakesClick) == p.click.Get();
}

bool UiEventSystem::HeldOver(const Component* clickReceiver) const {
  if (!clickReceiver) return false;
  return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) {
    return p.click.Get() == clickReceiver && WouldClick(p, p.data.position);
  });
}

bool UiEventSystem::PointerDown(int fingerId, Vector2 position) {
  // A second down for a finger still held ends the old press first, without a click, so a finger
  // has one press at most.
  if (Holds(fingerId)) End(fingerId, false, position);
  Graphic* hit = HitTest(position);
  if (!hit) return false;
  Node* node = hit->GetNode();
  // The receivers must stay in the order of the Press fields: down, click, drag, enter.
  Press press{fingerId, {}, Receiver(node, TakesDown), Receiver(node, TakesClick), Receiver(node, TakesDrag),
              Receiver(node, TakesEnter)};
  press.data = {fingerId, position, {}, position, node, false};
  // Stored before the listeners run, so that a listener can already see or cancel this press.
  presses_.push_back(press);
  PointerEventData data = press.data;
  if (auto* l = ListenerOf(press.enter)) l->OnPointerEnter(data);
  if (auto* l = ListenerOf(press.down)) l->OnPointerDown(data);
  return true;
}

void UiEventSystem::PointerMove(int fingerId, Vector2 position) {
  Press* p = Find(fingerId);
  if (!p) return;
  p->data.delta = position - p->data.position;
  p->data.position = position;
  // Distance is measured from the press point, so small moves add up: 6 and then 5 pixels the same
  // way make 11 and start a drag. With no drag receiver the press stays eligible for a click
  // however far it moves.
  if (!p->data.dragging && Vector2::Distance(position, p->data.pressPosition) > kDragThreshold && p->drag.Get()) {
    p->data.dragging = true;
    p->eligibleForClick = false;
    PointerEventData data = p->data;
    Weak<Component> drag = p->drag;
    if (auto* l = ListenerOf(drag)) l->OnBeginDrag(data);
    // OnBeginDrag may have ended this press or moved the vector's storage.
    p = Find(fingerId);
    if (!p) return;
  }
  // The move that starts a drag also delivers its first OnDrag.
  if (p->data.dragging) {
    PointerEventData data = p->data;
    if (auto* l = ListenerOf(p->drag)) l->OnDrag(data);
    p = Find(fingerId);
    if (!p) return;
  }
  // Enter and exit follow the finger while it is down.
  Graphic* hit = HitTest(position);
  Component* now = hit ? Receiver(hit->GetNode(), TakesEnter) : nullptr;
  // Moving between graphics that share the same enter receiver sends nothing.
  if (now == p->enter.Get()) return;
  PointerEventData data = p->data;
  Weak<Component> before = p->enter;
  // Recorded before the callbacks, because p may no longer be valid after them.
  p->enter.Reset(now);
  if (auto* l = ListenerOf(before)) l->OnPointerExit(data);
  if (now)
    if (auto* l = dynamic_cast<PointerListener*>(now)) l->OnPointerEnter(data);
}

void UiEventSystem::PointerUp(int fingerId, Vector2 position) { End(fingerId, true, position); }

void UiEventSystem::PointerCancel(int fingerId) {
  if (Press* p = Find(fingerId)) End(fingerId, false, p->data.position);
}

void UiEventSystem::End(int fingerId, bool released, Vector2 position) {
  auto it = std::find_if(presses_.begin(), presses_.end(), [fingerId](auto& p) { return p.fingerId == fingerId; });
  if (it == presses_.end()) return;
  // Copied and erased before the listeners run: they see the finger as free, and a nested call
  // cannot end the same press twice.
  Press p = *it;
  presses_.erase(it);
  p.data.delta = position - p.data.position;
  p.data.position = position;
  if (auto* l = ListenerOf(p.down)) l->OnPointerUp(p.data);
  // The hit test runs after OnPointerUp, so changes that listener makes to the UI count. A drag
  // has already cleared eligibleForClick, so a release gives a click or an end of drag, not both.
  if (released && WouldClick(p, position))
    if (auto* l = ListenerOf(p.click)) l->OnPointerClick(p.data);
  if (p.data.dragging)
    if (auto* l = ListenerOf(p.drag)) l->OnEndDrag(p.data);
  if (auto* l = ListenerOf(p.enter)) l->OnPointerExit(p.data);
}

}  // namespace islet
