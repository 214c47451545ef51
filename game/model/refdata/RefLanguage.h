#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "game/model/refdata/RefBase.h"

namespace islet {

// The language the player's device runs in.
enum class SystemLanguage : int { English = 0, Chinese = 1, ChineseSimplified = 2, ChineseTraditional = 3 };

template <>
struct EnumInfo<SystemLanguage> {
  static constexpr std::string_view kName = "SystemLanguage";
  static constexpr std::pair<SystemLanguage, std::string_view> kEntries[] = {
      {SystemLanguage::English, "English"},
      {SystemLanguage::Chinese, "Chinese"},
      {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
      {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
  };
};

// A localised label row: the text is `CN` in Chinese and the key itself otherwise. Its table
// is not loaded at start-up, so GetValue normally answers with the key.
class RefLanguage : public RefRow<RefLanguage, std::string> {
 public:
  static constexpr const char* kClassName = "RefLanguage";
  static constexpr const char* kKeyName = "Key";

  std::string Key;
  std::string CN;

  void LoadByLine(const RowCells& value, int line) override;

  // The language in force; English until set.
  static SystemLanguage CurLang();
  // Logs "Set Language :<lang>", keeps it and sends LangChange.
  static void SetCurLang(SystemLanguage lang);

  // The text for `key` ("\n" in the table becomes a line break); the key itself when there is
  // none ("error RefLanguage key:<key>" logged when the key is unknown); "" for "".
  static std::string GetValue(std::string_view key);
  // GetValue(key) used as a "{0}" format with `args`; a text that is not a valid format is
  // logged and returned as it stands.
  template <class... Args>
  static std::string GetValueParam(std::string_view key, const Args&... args) {
    std::string text = GetValue(key);
    try {
      return fmt::vformat(text, fmt::make_format_args(args...));
    } catch (const fmt::format_error& e) {
      Log::Error(fmt::format("RefLanguage key:{0} format \"{1}\" failed: {2}", key, text, e.what()));
      return text;
    }
  }
};

}  // namespace islet
