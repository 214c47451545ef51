#pragma once

namespace islet {

class Node;

// Where the characters of the timed ad offers stand and wander on the shown island, asked by
// their views at the moment they place or walk themselves. The world view's part that owns
// those views answers it (RewardCharacters) and outlives them. Each lookup returns null when
// the island has no such point.
class RewardPoints {
 public:
  virtual ~RewardPoints() = default;
  // Where the hired worker waits for its hire.
  virtual Node* ADCharacterPoint() const = 0;
  // Where the manager waits for its hire.
  virtual Node* ManagerPoint() const = 0;
  // One of the points the manager wanders between, chosen at random; null (logged) when there
  // is none.
  virtual Node* GetManagerWanderPoint() const = 0;
};

}  // namespace islet
