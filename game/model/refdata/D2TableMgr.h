#pragma once
#include <fmt/format.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "game/model/refdata/RefBase.h"

namespace islet {

// One row of a raw table: its cells by field name, and the line of the file it came from
// (every line counted, so messages point where a designer looks).
struct D2Row {
  int line = 0;
  RowCells cells;
};

// A raw table: rows by their first cell, in file order.
using D2Table = OrderedMap<std::string, D2Row>;

// What filling a row cache from a raw table did.
struct TableLoadResult {
  int stored = 0;      // rows in the cache afterwards
  int failedRows = 0;  // rows reported and left out
};

// The two-dimensional text table parser. A table is tab-separated text: line 1 is free text,
// line `fieldLine` holds the field names, rows start at `contentLine` (counting the non-empty
// lines). Every problem is logged and loading goes on; nothing throws.
class D2TableMgr {
 public:
  D2TableMgr() = delete;

  // Parses a loaded text asset; a missing asset (already reported by the loader) gives the
  // empty table.
  static D2Table LoadTable(std::string_view tableName, const std::optional<std::string>& tableText, int fieldLine,
                           int contentLine);
  // Parses `tableText`. Returns the rows parsed up to the first structural error.
  static D2Table LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                 int contentLine);

  // Builds one T per raw row into `table`, in file order. A row whose key does not parse,
  // whose cells fail it, or whose key is already in the table (the first row stays) is
  // reported with its line and left out.
  template <class K, class T>
  static TableLoadResult LoadByTable(OrderedMap<K, T>& table, const D2Table& tableInfo);
  // Builds and stores one row; false (reported) when it is left out.
  template <class K, class T>
  static bool LoadGenericLineBySelf(OrderedMap<K, T>& table, const D2Row& row);

 private:
  template <class K, class T>
  static std::optional<K> ParseRowKey(const std::string* keyText, int line);
};

template <class K, class T>
std::optional<K> D2TableMgr::ParseRowKey(const std::string* keyText, int line) {
  std::string_view text = keyText ? std::string_view(*keyText) : std::string_view();
  std::optional<K> key;  // stays empty without a key column
  if (keyText) {
    if constexpr (std::is_same_v<K, std::string>)
      key = std::string(text);
    else if constexpr (std::is_enum_v<K>)
      key = EnumFromName<K>(text, true);
    else
      key = ParseInt(text);
  }
  if (!key)
    Log::Error(fmt::format("{0}表第{1}行主键{2}不是{3}: {4}", T::TableName(), line, T::kKeyName,
                           CellTypeName<K>(), text));
  return key;
}

template <class K, class T>
bool D2TableMgr::LoadGenericLineBySelf(OrderedMap<K, T>& table, const D2Row& row) {
  T obj;
  const std::string* keyText = row.cells.Find(obj.GetFirstKeyName());
  auto key = ParseRowKey<K, T>(keyText, row.line);
  if (!key) return false;
  obj.LoadByLine(row.cells, row.line);
  obj.ClearData();
  if (obj.RowFailed()) return false;
  if (!table.Insert(*key, std::move(obj))) {
    Log::Error(fmt::format("{0}表第{1}行主键重复: {2}, 保留先出现的行", T::TableName(), row.line, *keyText));
    return false;
  }
  return true;
}

template <class K, class T>
TableLoadResult D2TableMgr::LoadByTable(OrderedMap<K, T>& table, const D2Table& tableInfo) {
  TableLoadResult result;
  for (auto& [name, row] : tableInfo) {
    bool stored = false;
    try {
      stored = LoadGenericLineBySelf(table, row);
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
    if (!stored) {
      ++result.failedRows;
      Log::Error(fmt::format("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", T::TableName(), row.line));
    }
  }
  result.stored = static_cast<int>(table.size());
  Log::Info(fmt::format("LoadTable:<{0}> end !!! cnt:{1}", T::TableName(), result.stored));
  return result;
}

}  // namespace islet
