/*
 * Records the state change first, then swaps the windows, and calls the listeners last, so code
 * run by the window calls or a listener already reads the new state from CurState.
 */
#include "game/boot/GameStateMgr.h"

#include <iterator>

#include "engine/core/Log.h"
#include "game/view/ui/WindowMgr.h"

namespace islet {

namespace {
// Every GameState value is a window group that a switch closes.
constexpr int kStateCount = static_cast<int>(std::size(EnumInfo<GameState>::kEntries));
}  // namespace

void GameStateMgr::SwitchState(GameState state) {
  if (state == curState) Log::Error("The Same State, Please Check Code");
  preState = curState;
  curState = state;
  WindowMgr& windows = WindowMgr::Instance();
  // Closing comes before opening; the other way round, this loop could close the windows just
  // opened.
  for (int group = 0; group < kStateCount; ++group) windows.CloseGroupWindow(group);
  switch (state) {
    case GameState::None: break;
    case GameState::Loading: windows.OpenWindow("LoadingWindow"); break;
    case GameState::Main:
      windows.OpenWindow("MainWindow");
      windows.OpenWindow("NumericalWindow");
      break;
    case GameState::Battle: windows.OpenWindow("BattleWindow"); break;
    case GameState::GameOver: windows.OpenWindow("GameOverWindow"); break;
    default: Log::Error("Undefined:" + EnumName(state)); break;
  }
  // Iterates a copy, since a listener that adds another could reallocate listeners_ mid-loop; the
  // added one is first called at the next switch.
  auto listeners = listeners_;
  for (auto& fn : listeners) fn(preState, curState);
}

}  // namespace islet
