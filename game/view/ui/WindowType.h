#pragma once
#include "engine/core/EnumNames.h"

namespace islet {

// The canvas layer a window lives on, from the bottom up.
enum class WindowType { Normal = 0, Modal = 1, Tips = 2, System = 3 };

// The animation a window plays when it opens or closes.
enum class OpenAnimType { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };

// Whether a backdrop is free or held by an open window.
enum class UIMaskState { None = 0, Use = 1 };

template <>
struct EnumInfo<WindowType> {
  static constexpr std::pair<WindowType, std::string_view> kEntries[] = {
      {WindowType::Normal, "Normal"}, {WindowType::Modal, "Modal"},
      {WindowType::Tips, "Tips"},     {WindowType::System, "System"}};
};

template <>
struct EnumInfo<OpenAnimType> {
  static constexpr std::pair<OpenAnimType, std::string_view> kEntries[] = {
      {OpenAnimType::None, "None"},   {OpenAnimType::Position, "Position"},
      {OpenAnimType::Scale, "Scale"}, {OpenAnimType::Alpha, "Alpha"},
      {OpenAnimType::ScaleAndAlpha, "ScaleAndAlpha"}, {OpenAnimType::Custom, "Custom"}};
};

template <>
struct EnumInfo<UIMaskState> {
  static constexpr std::pair<UIMaskState, std::string_view> kEntries[] = {{UIMaskState::None, "None"},
                                                                          {UIMaskState::Use, "Use"}};
};

}  // namespace islet
