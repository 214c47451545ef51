/*
 * Looks up label text in the language in force. CurLang, SetCurLang and GetValue share one
 * LanguageState, reached through a registry slot. Where no text is found, the key itself is the
 * answer.
 */
#include "game/model/refdata/RefLanguage.h"

#include "game/model/bus/Send.h"

namespace islet {
namespace {

struct LanguageState {
  SystemLanguage cur = SystemLanguage::English;
};
LanguageState* languageSlot = nullptr;

LanguageState& Language() { return RegistryInstance(languageSlot); }

// The four characters a\nb become three, and the search resumes after the inserted break.
void ReplaceEscapedNewlines(std::string& text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
}

}  // namespace

void RefLanguage::LoadByLine(const RowCells& value, int lineNumber) {
  // The language is chosen once by whoever loads this table, not once per row.
  RefBase::LoadByLine(value, lineNumber);
  Key = GetString("Key");
  CN = GetString("CN");
}

SystemLanguage RefLanguage::CurLang() { return Language().cur; }

void RefLanguage::SetCurLang(SystemLanguage lang) {
  Log::Info("Set Language :" + EnumName(lang));
  // Stored before the message goes out, so a listener that calls CurLang sees the new value.
  Language().cur = lang;
  Send::SendMsg(SendType::LangChange);
}

std::string RefLanguage::GetValue(std::string_view key) {
  if (key.empty()) return "";
  std::string text;
  const RefLanguage* row = cacheMap().Find(std::string(key));
  if (row) {
    SystemLanguage lang = CurLang();
    bool chinese = lang == SystemLanguage::Chinese || lang == SystemLanguage::ChineseSimplified;
    text = chinese ? row->CN : row->Key;
    ReplaceEscapedNewlines(text);
  }
  // In Chinese, a row with an empty CN falls through to the key without an error.
  if (!text.empty()) return text;
  if (!row) Log::Error("error RefLanguage key:" + std::string(key));
  return std::string(key);
}

}  // namespace islet
