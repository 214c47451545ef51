#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvent.h"

namespace islet {

// The kinds of pointer event a PointerEvents component relays.
enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Enter, Exit };

// Relays the pointer events of its node to listeners added in code (a window forwards down, up
// and drag of a control area; a fly-away icon reacts to a finger passing over it). A disabled
// component (or one on an inactive node) relays nothing. Copies carry no listeners.
class PointerEvents : public ComponentBase<PointerEvents, Behaviour>, public PointerListener {
 public:
  static constexpr const char* kTypeName = "PointerEvents";
  using Handlers = Listeners<const PointerEventData&>;

  // The listeners of one kind (add, remove by token or owner).
  Handlers& On(PointerEventKind kind) { return lists_[static_cast<size_t>(kind)]; }

  bool HandlesDown() const override { return Any(PointerEventKind::Down) || Any(PointerEventKind::Up); }
  bool HandlesClick() const override { return Any(PointerEventKind::Click); }
  bool HandlesDrag() const override {
    return Any(PointerEventKind::BeginDrag) || Any(PointerEventKind::Drag) || Any(PointerEventKind::EndDrag);
  }
  bool HandlesEnter() const override { return Any(PointerEventKind::Enter) || Any(PointerEventKind::Exit); }
  void OnPointerDown(const PointerEventData& e) override { Fire(PointerEventKind::Down, e); }
  void OnPointerUp(const PointerEventData& e) override { Fire(PointerEventKind::Up, e); }
  void OnPointerClick(const PointerEventData& e) override { Fire(PointerEventKind::Click, e); }
  void OnBeginDrag(const PointerEventData& e) override { Fire(PointerEventKind::BeginDrag, e); }
  void OnDrag(const PointerEventData& e) override { Fire(PointerEventKind::Drag, e); }
  void OnEndDrag(const PointerEventData& e) override { Fire(PointerEventKind::EndDrag, e); }
  void OnPointerEnter(const PointerEventData& e) override { Fire(PointerEventKind::Enter, e); }
  void OnPointerExit(const PointerEventData& e) override { Fire(PointerEventKind::Exit, e); }

 private:
  bool Any(PointerEventKind kind) const { return !lists_[static_cast<size_t>(kind)].Empty(); }
  void Fire(PointerEventKind kind, const PointerEventData& e) {
    if (IsActiveAndEnabled()) On(kind).Invoke(e);
  }

  std::array<Handlers, 8> lists_;
};

}  // namespace islet
