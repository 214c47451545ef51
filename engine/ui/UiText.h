#pragma once
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace islet {

// Horizontal placement of a text inside its rectangle.
enum class TextAlign { Left, Center, Right };
template <>
struct EnumInfo<TextAlign> {
  static constexpr std::pair<TextAlign, std::string_view> kEntries[] = {
      {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
};

// A line of text in a UI layer. The text is UTF-8 (Chinese included) and kept as given; a
// renderer draws it with a CJK-capable font at the font size, in canvas units.
//
// Template properties: those of Graphic, "text" (""), "fontSize" (int, 28), "align" (a
// TextAlign name, "Center").
class UiText : public ComponentBase<UiText, Graphic> {
 public:
  static constexpr const char* kTypeName = "UiText";

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAlign Align() const { return align_; }
  void SetAlign(TextAlign a) { align_ = a; }

  void Load(const nlohmann::json& props) override;

 private:
  std::string text_;
  int fontSize_ = 28;
  TextAlign align_ = TextAlign::Center;
};

}  // namespace islet
