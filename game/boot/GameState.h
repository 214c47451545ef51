/*
 * Defines the game's states and a table pairing each with its text.
 */
#pragma once
#include "engine/core/EnumNames.h"

namespace islet {

enum class GameState { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };

template <>
struct EnumInfo<GameState> {
  // A new state needs an entry here too: GameStateMgr takes its number of window groups from the
  // length of this table.
  static constexpr std::pair<GameState, std::string_view> kEntries[] = {
      {GameState::None, "None"},   {GameState::Loading, "Loading"},   {GameState::Main, "Main"},
      {GameState::Battle, "Battle"}, {GameState::GameOver, "GameOver"},
  };
};

}  // namespace islet
