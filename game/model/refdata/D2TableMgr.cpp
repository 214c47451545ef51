/*
 * Cuts tab-separated table text into rows of trimmed string cells, looked up by field name. One
 * pass over the lines takes the field names first and then the content rows; turning cells into
 * typed values is left to LoadByTable, which works on the result.
 */
#include "game/model/refdata/D2TableMgr.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"

namespace islet {
namespace {

// Empty pieces are kept so that columns stay aligned: two tabs in a row give an empty cell between
// them. The views point into `line` and must not outlive its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      pieces.push_back(line.substr(start));
      return pieces;
    }
    pieces.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

D2Table D2TableMgr::LoadTable(std::string_view tableName, const std::optional<std::string>& tableText,
                              int fieldLine, int contentLine) {
  if (!tableText) return {};
  return LoadTableByText(tableName, *tableText, fieldLine, contentLine);
}

D2Table D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view text, int fieldLine,
                                    int contentLine) {
  D2Table result;
  std::optional<std::vector<std::string>> fieldNames;
  int n = 0;         // non-empty lines so far: the format's line numbers
  int fileLine = 0;  // every line so far: the line a designer sees
  size_t start = 0;
  while (start <= text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++fileLine;
    if (line.empty()) continue;
    // Counted before the whitespace test, so a line holding only tabs or a carriage return uses up
    // a number although it yields no row. Only truly empty lines leave n unchanged.
    ++n;
    if (refdata_detail::Trim(line).empty()) continue;
    if (n == fieldLine) {
      fieldNames.emplace();
      for (auto piece : SplitTabs(line)) fieldNames->emplace_back(refdata_detail::Trim(piece));
      continue;
    }
    if (n < contentLine) continue;
    if (!fieldNames) {
      Log::Error(fmt::format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, tableName));
      return result;
    }
    auto cells = SplitTabs(line);
    // A lone cell is accepted only when the table has a single field.
    if (cells.size() <= 1 && cells.size() < fieldNames->size()) {
      Log::Error(fmt::format("这是一个空行,表:{0} , 行:{1}", tableName, fileLine));
      continue;
    }
    D2Row row;
    row.line = fileLine;
    // A short row is padded with empty cells, and cells beyond the last field name are dropped.
    for (size_t j = 0; j < fieldNames->size(); ++j)
      row.cells[(*fieldNames)[j]] = j < cells.size() ? std::string(refdata_detail::Trim(cells[j])) : std::string();
    std::string key(refdata_detail::Trim(cells[0]));
    if (!result.Insert(key, std::move(row)))
      Log::Error(fmt::format("An item with the same key has already been added. table:{0} key:{1} line:{2}",
                             tableName, key, fileLine));
  }
  return result;
}

}  // namespace islet
