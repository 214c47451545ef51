#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/world/WorldInfo.h"

namespace islet::test {

// Work happens at its place, checked frame by frame: a worker collecting (fishing aside),
// building or filling stands within reach of the node, the site or the marker once it stands
// still, and a load leaves the backpack only within reach of where it was carried.
class WorkPlaceCheck {
 public:
  ::testing::AssertionResult Check(WorldInfo& world) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (&world != lastWorld) last.clear();  // a new boot
    lastWorld = &world;
    for (CharacterInfo* c : world.CharacterInfoList()) {
      CharacterView* view = CharacterView::Of(*c);
      if (!view || !view->ItemGO() || c->ActiveState() != CharacterActiveState::InAction) {
        last.erase(c->Index());
        continue;
      }
      const Vector3 at = view->ItemGO()->Position();
      Seen now{c->State(), c->Backpack().CurHeavy(), {}, 0};
      Node* place = view->Walker().WorkPlace(&now.reach);
      now.place.Reset(place);
      const bool works = now.state == CharacterState::Collecting || now.state == CharacterState::Building ||
                         now.state == CharacterState::IslandFilling;
      if (result && works && !c->IsMoving() && place && Away(at, place, now.reach))
        result = ::testing::AssertionFailure() << "worker " << c->Index() << " works in " << EnumName(now.state)
                                               << " " << Distance(at, place) << " from " << place->Path()
                                               << " (reach " << now.reach << ")";
      auto it = last.find(c->Index());
      Node* delivered = it != last.end() ? it->second.place.Get() : nullptr;
      if (result && delivered && it->second.state == CharacterState::ToPut && now.load < it->second.load &&
          Away(at, delivered, it->second.reach))
        result = ::testing::AssertionFailure() << "worker " << c->Index() << " delivers " << Distance(at, delivered)
                                               << " from " << delivered->Path() << " (reach " << it->second.reach
                                               << ")";
      last[c->Index()] = now;
    }
    return result;
  }

 private:
  struct Seen {
    CharacterState state;
    int load;
    Weak<Node> place;
    float reach;
  };
  static float Distance(const Vector3& a, const Node* place) {
    const Vector3 p = place->Position();
    return std::hypot(a.x - p.x, a.z - p.z);
  }
  static bool Away(const Vector3& a, const Node* place, float reach) { return Distance(a, place) > reach + kSlack; }
  // Room for the mesh: a place whose surroundings are cut away is reached at the cut's edge.
  static constexpr float kSlack = 0.5f;
  const WorldInfo* lastWorld = nullptr;
  std::map<int, Seen> last;
};

}  // namespace islet::test
