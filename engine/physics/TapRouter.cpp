/*
 * Feeds each frame's touches to the UI and, where the UI declines a primary press, to the collider
 * under the finger. The constructor registers Step with the engine's Input phase. Between frames
 * the pressed collider is held weakly beside its finger id, which lets a later lift be matched to
 * its press. TapNode sends the same events directly, without touching that state.
 */
#include "engine/physics/TapRouter.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TapListener.h"
#include "engine/ui/UiEventSystem.h"

namespace islet {
namespace {
TapRouter* g_router = nullptr;

enum class TapEvent { Press, Release, Tap };

// Tells every live tap listener of the node; listeners may change the node's components.
void Notify(Node* node, TapEvent event) {
  if (!node) return;
  // Collected before any call, because a listener that adds or removes components would upset a
  // loop over Components(). One destroyed or disabled by an earlier listener is skipped below.
  std::vector<Weak<Component>> targets;
  for (auto& c : node->Components())
    if (dynamic_cast<TapListener*>(c.get())) targets.emplace_back(c.get());
  for (auto& w : targets) {
    Component* c = w.Get();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!c || (b && !b->IsActiveAndEnabled())) continue;
    auto* l = dynamic_cast<TapListener*>(c);
    switch (event) {
      case TapEvent::Press: l->OnPress(); break;
      case TapEvent::Release: l->OnRelease(); break;
      case TapEvent::Tap: l->OnTap(); break;
    }
  }
}

Collider* LiveColliderOf(Node* node) {
  if (!node || !node->ActiveInHierarchy()) return nullptr;
  for (auto* c : node->GetComponents<Collider>())
    if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}
}  // namespace

TapRouter& TapRouter::Instance() { return RegistryInstance(g_router); }

TapRouter::TapRouter() {
  Input::Instance();  // its step runs first in the Input phase
  UiEventSystem::Instance();
  systemId_ = Engine::Instance().AddSystem(FramePhase::Input, [this] { Step(); });
}

TapRouter::~TapRouter() {
  if (Engine::Exists()) Engine::Instance().RemoveSystem(systemId_);
}

bool TapRouter::TapNode(Node* node) {
  if (!LiveColliderOf(node)) return false;
  // A listener may destroy the node; the remaining calls then get null and do nothing, and the
  // result is still true.
  Weak<Node> alive(node);
  Notify(node, TapEvent::Press);
  Notify(alive.Get(), TapEvent::Release);
  Notify(alive.Get(), TapEvent::Tap);
  return true;
}

void TapRouter::Step() {
  const Input& in = Input::Instance();
  UiEventSystem& ui = UiEventSystem::Instance();
  std::vector<Touch> touches = in.Touches();  // listeners may feed new events
  for (const Touch& t : touches) {
    bool primary = t.fingerId == in.PrimaryFinger();
    switch (t.phase) {
      case TouchPhase::Began:
        // PointerDown stands first in the condition so that secondary fingers reach the UI too.
        if (!ui.PointerDown(t.fingerId, t.position) && primary) {
          auto hit = Physics::RaycastScreen(t.position);
          if (hit) {
            // Stored before the listeners run, so Pressed() already answers inside OnPress.
            pressed_.Reset(hit->collider);
            pressedFinger_ = t.fingerId;
            Notify(hit->node, TapEvent::Press);
          }
        }
        break;
      case TouchPhase::Moved:
        ui.PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        if (t.phase == TouchPhase::Ended)
          ui.PointerUp(t.fingerId, t.position);
        else
          ui.PointerCancel(t.fingerId);
        if (t.fingerId != pressedFinger_) break;
        Collider* pressed = pressed_.Get();
        // Cleared before OnRelease runs, so Pressed() is null there.
        pressed_.Reset();
        pressedFinger_ = -1;
        if (!pressed) break;
        Weak<Node> node(pressed->GetNode());
        Notify(node.Get(), TapEvent::Release);
        if (t.phase != TouchPhase::Ended) break;
        // Cast after OnRelease, so it sees the world as those listeners left it. Nodes are
        // compared, not colliders: pressing A and lifting over B gives A a release but no tap.
        auto hit = Physics::RaycastScreen(t.position);
        if (hit && node.Get() && hit->node == node.Get()) Notify(node.Get(), TapEvent::Tap);
        break;
      }
    }
  }
}

}  // namespace islet
