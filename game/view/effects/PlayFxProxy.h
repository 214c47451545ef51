#pragma once
#include <string>

#include "engine/core/Vector3.h"
#include "game/model/framework/Singleton.h"

namespace islet {

class Node;

// Plays particle effects by template name ("Level_Up", "CollectionFX", "GetFX"): a node from
// the pool's "Particle" templates is placed, left to play, and returned to the pool after
// its time, whether or not whoever asked for it still exists.
class PlayFxProxy : public Singleton<PlayFxProxy> {
 public:
  static constexpr const char* kPoolPath = "Particle";

  // Takes the effect `name` from the pool (under the pool node), puts it at world `pos` with
  // Euler `angle`, and recycles it after `durTime` seconds of game time. Returns the node, or
  // null when the template is missing (the pool logs it; nothing is scheduled).
  Node* PlayFx(const std::string& name, const Vector3& pos, const Vector3& angle, float durTime);
};

}  // namespace islet
