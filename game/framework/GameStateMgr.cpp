/*
 * Records each state switch and then reports the old and new state to the listeners.
 */
#include "game/framework/GameStateMgr.h"

#include "engine/core/Log.h"

namespace islet {

void GameStateMgr::SwitchState(GameState state) {
  if (state == curState) Log::Error("The Same State, Please Check Code");
  preState = curState;
  curState = state;
  switch (state) {
    case GameState::None:
    case GameState::Loading:
    case GameState::Main:
    case GameState::Battle:
    case GameState::GameOver: break;
    default: Log::Error("Undefined:" + EnumName(state)); break;
  }
  // Looping over a copy keeps the iteration valid if a listener changes the list while it runs.
  auto listeners = listeners_;
  for (auto& fn : listeners) fn(preState, curState);
}

}  // namespace islet
