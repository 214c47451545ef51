#pragma once
#include <functional>
#include <vector>

#include "game/boot/GameState.h"
#include "game/model/framework/Singleton.h"

namespace islet {

// The game state (Loading while the boot runs, Main once the HUD is up, GameOver for the end
// screen). A switch closes every window group and opens the windows of the new state.
class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  void Init() {}
  void Clear() {}
  void SwitchState(GameState state);

  GameState CurState() const { return curState; }
  GameState PreState() const { return preState; }

  // Called after every switch with (previous, new): the simulator's timeline listens here.
  void AddSwitchListener(std::function<void(GameState, GameState)> fn) { listeners_.push_back(std::move(fn)); }

 private:
  GameState curState = GameState::None;
  GameState preState = GameState::None;
  std::vector<std::function<void(GameState, GameState)>> listeners_;
};

}  // namespace islet
