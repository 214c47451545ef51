/*
 * Gives row classes typed access to the cells of the row being read. LoadByLine attaches the
 * cells, the Get functions look them up and convert them, and ClearData detaches them again. A bad
 * number or bool is reported and replaced by a default without failing the row.
 */
#include "game/model/refdata/RefBase.h"

#include "engine/core/Format.h"

namespace islet {

namespace refdata_detail {

std::string_view Trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> ParseIntCell(std::string_view text, std::string& why) {
  auto v = ParseInt(text);
  if (!v) why = "not a decimal integer in range";
  return v;
}

std::optional<long long> ParseInt64Cell(std::string_view text, std::string& why) {
  auto v = ParseInt64(text);
  if (!v) why = "not a decimal integer in range";
  return v;
}

std::optional<float> ParseFloatCell(std::string_view text, std::string& why) {
  auto v = ParseFloat(text);
  if (!v) why = "not a finite decimal number";
  return v;
}

// Only these two words are accepted, in any case; "1" or "yes" gives nothing.
std::optional<bool> ParseBoolCell(std::string_view text) {
  if (detail::EqualsIgnoreCase(text, "True")) return true;
  if (detail::EqualsIgnoreCase(text, "False")) return false;
  return std::nullopt;
}

}  // namespace refdata_detail

// Keeps a pointer to the caller's cells, not a copy, so they must live until ClearData. It also
// clears the failure mark, so it has to run before any reader.
void RefBase::LoadByLine(const RowCells& value, int lineNumber) {
  lineValue_ = &value;
  line = lineNumber;
  rowFailed_ = false;
}

const std::string* RefBase::Cell(std::string_view key) {
  // With no row attached, every key is reported as missing.
  const std::string* cell = lineValue_ ? lineValue_->Find(std::string(key)) : nullptr;
  if (!cell) ReportCell(key, "");
  return cell;
}

void RefBase::ReportCell(std::string_view key, std::string_view text) const {
  Log::Error(fmt::format("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", ClassName(), line, key, text));
}

template <class T>
T RefBase::GetNumber(std::string_view key, std::optional<T> (*parse)(std::string_view)) {
  const std::string* cell = Cell(key);
  // An empty cell is a valid way to write 0 and goes unreported; a missing column was already
  // reported by Cell.
  if (!cell || cell->empty()) return 0;
  if (auto v = parse(*cell)) return *v;
  ReportCell(key, *cell);
  return 0;
}

int RefBase::GetInt(std::string_view key) { return GetNumber<int>(key, ParseInt); }
float RefBase::GetFloat(std::string_view key) { return GetNumber<float>(key, ParseFloat); }

bool RefBase::GetBool(std::string_view key) {
  const std::string* cell = Cell(key);
  if (!cell || cell->empty()) return false;
  if (auto v = refdata_detail::ParseBoolCell(*cell)) return *v;
  ReportCell(key, *cell);
  return false;
}

std::string RefBase::GetString(std::string_view key) {
  const std::string* cell = Cell(key);
  return cell ? *cell : std::string();
}

}  // namespace islet
