#pragma once
#include "engine/core/EnumNames.h"

namespace islet {

// The steps of the tutorial guide; a step's name is also its preference key.
enum class GuideType {
  None = 0,
  ClickCreateButton = 1,
  ClickLevelUpButton = 2,
  ClickBuild = 3,
  ClickLevelUp = 4,
  ClickDigBrand = 5,
  ClickRescue = 6,
  CameraScale = 7,
};

template <>
struct EnumInfo<GuideType> {
  static constexpr std::pair<GuideType, std::string_view> kEntries[] = {
      {GuideType::None, "None"},
      {GuideType::ClickCreateButton, "ClickCreateButton"},
      {GuideType::ClickLevelUpButton, "ClickLevelUpButton"},
      {GuideType::ClickBuild, "ClickBuild"},
      {GuideType::ClickLevelUp, "ClickLevelUp"},
      {GuideType::ClickDigBrand, "ClickDigBrand"},
      {GuideType::ClickRescue, "ClickRescue"},
      {GuideType::CameraScale, "CameraScale"},
  };
};

}  // namespace islet
