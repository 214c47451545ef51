#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/model/bus/Objs.h"
#include "game/view/ui/BaseWindowWrapper.h"
#include "game/view/ui/NumericalItemView.h"
#include "game/model/bus/Send.h"

namespace islet {

// The material counters at the top of the screen, one per unlocked warehouse, in the child
// order of "Root" (Wood, Stone, Food, Copper). A newly unlocked counter drops into its slot
// and those already shown slide aside to make room. It stays open during normal play and
// follows the warehouses' messages; after a world switch has returned its counters to the
// pool, the next opening takes them back and builds them again for the new world.
class NumericalWindow : public BaseWindowWrapper<NumericalWindow> {
 public:
  static constexpr const char* kTypeName = "NumericalWindow";

  NumericalWindow() = default;
  // Copies (instances of the template) start empty; InitCtrl builds their views.
  NumericalWindow(const NumericalWindow& o) : BaseWindowWrapper<NumericalWindow>(o) {}
  static constexpr const char* IS_INIT_NUMERIACAL = "IsInitNumeriacal";
  static constexpr std::array<float, 4> itemXPos{-265, -88, 88, 265};
  static constexpr float itemYPos = NumericalItemView::CUR_POS_Y;
  static constexpr float kSlideTime = 0.3f;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Payload (kind, start position, count): that many icons fly from the start to the kind's
  // counter; nothing (warned) without a counter of that kind.
  void OnShowGetMaterialEffect(const Objs& objs);
  // One counter per child of "Root" named after a material kind (others are logged and
  // skipped); the shown list starts empty. Stores "IsInitNumeriacal" = 1.
  void InitNumericalItem();
  void RefreshItemText(const Objs& = EmptyObjs());
  // Shows the counters of unlocked warehouses; a new one takes its rank's slot at once and
  // every shown counter slides to its slot.
  void RefreshNumericalItemShow(const Objs& = EmptyObjs());
  void SortNumerical();
  void RefreshItemXPos(NumericalItemView* item, float duration);
  void RefreshAllItemXPos();
  // World position of the icon of the first counter of the kind; nullopt (warned) without one.
  std::optional<Vector3> GetMaterialIconPos(MaterialType type) const;
  // The counter nodes back under the pool's root, hidden; both lists emptied (world switch).
  void ClearNumerical();

  const std::vector<std::unique_ptr<NumericalItemView>>& ItemViewList() const { return itemViewList; }
  const std::vector<NumericalItemView*>& ShowItemList() const { return showItemList; }

 private:
  // The counter nodes found at creation, in child order, so they can be taken back after a
  // world switch.
  std::vector<Weak<Node>> counterNodes;
  Weak<Node> root;
  std::vector<std::unique_ptr<NumericalItemView>> itemViewList;
  std::vector<NumericalItemView*> showItemList;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<NumericalWindow> kListeners[];
};

}  // namespace islet
