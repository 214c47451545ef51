#pragma once
#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {

// The cells of one table row by field name.
using RowCells = OrderedMap<std::string, std::string>;

// The name used for a cell type in messages ("int", "MaterialType").
template <class T>
constexpr std::string_view CellTypeName() {
  if constexpr (std::is_enum_v<T>) {
    if constexpr (requires { EnumInfo<T>::kName; })
      return EnumInfo<T>::kName;
    else
      return "enum";
  } else if constexpr (std::is_same_v<T, int>) {
    return "int";
  } else if constexpr (std::is_same_v<T, long long>) {
    return "long";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else {
    static_assert(std::is_same_v<T, std::string>, "unsupported cell type");
    return "string";
  }
}

namespace refdata_detail {
// Parses trimmed, non-empty text as T; on failure returns nothing and sets `why`.
std::optional<int> ParseIntCell(std::string_view text, std::string& why);
std::optional<long long> ParseInt64Cell(std::string_view text, std::string& why);
std::optional<float> ParseFloatCell(std::string_view text, std::string& why);
std::optional<bool> ParseBoolCell(std::string_view text);
std::string_view Trim(std::string_view text);
}  // namespace refdata_detail

// Base of every reference row class. While the loader reads one row it hands the row's cells
// to LoadByLine; the typed readers below read them by field name, report bad cells with the
// table's messages and fall back to the type's default. A cell that must drop the row (a bad
// list element) marks the row as failed; the loader then does not store it.
class RefBase {
 public:
  virtual ~RefBase() = default;

  // Name of the key column of the row class.
  virtual const char* GetFirstKeyName() const { return "refbase"; }
  // Reads the row. Row classes call the base first, then read their fields in column order.
  virtual void LoadByLine(const RowCells& value, int line);
  // Ends the reading of the current row (the cells are not kept).
  void ClearData() { lineValue_ = nullptr; }
  // True when a cell of the row just read must drop the row.
  bool RowFailed() const { return rowFailed_; }

  // The file line the row was read from.
  int line = 0;

  // One cell value: "" gives T's default; otherwise the trimmed text parsed locale-free
  // (numbers fully consumed, enumerations by name ignoring case). Nothing, with the
  // "ParseValue" error logged, when the text is not a T.
  template <class T>
  static std::optional<T> ParseValue(std::string_view value);

  // Values of `orgi` split at `separator`; pieces that are not a T are logged and left out.
  template <class T>
  static std::vector<T> GetList(std::string_view orgi, char separator);

 protected:
  // The row class name used in messages ("RefTask").
  virtual const char* ClassName() const = 0;
  // Drops the row being read (after its problem was reported).
  void MarkRowFailed() { rowFailed_ = true; }

  int GetInt(std::string_view key);
  float GetFloat(std::string_view key);
  bool GetBool(std::string_view key);
  std::string GetString(std::string_view key);
  // The value named by the cell; the zero value when empty, missing or not a name (reported).
  template <class E>
  E GetEnum(std::string_view key);
  // The ";"-separated values of the cell; an empty cell is the empty list. An empty element
  // reads as 0 with a warning; an element that is not a T fails the row.
  template <class T>
  std::vector<T> GetList(std::string_view key);

 private:
  // The cell, or null after reporting a missing field.
  const std::string* Cell(std::string_view key);
  void ReportCell(std::string_view key, std::string_view text) const;
  // A number cell: 0 when empty or missing; 0 with a report when `parse` refuses it.
  template <class T>
  T GetNumber(std::string_view key, std::optional<T> (*parse)(std::string_view));

  const RowCells* lineValue_ = nullptr;
  bool rowFailed_ = false;
};

// The shared row-class plumbing: the cache of loaded rows (owned by the singleton registry, so
// every run and test starts empty), the table name and the keyed lookup.
// D declares `static constexpr const char* kClassName` and `kKeyName`.
template <class D, class K>
class RefRow : public RefBase {
 public:
  using Key = K;

  // Loaded rows by key, in file order. Filled by the table loader, then only read.
  static OrderedMap<K, D>& cacheMap() { return RegistryInstance(cache_).rows; }
  // The row with that key, or null with "error <Class> key:<key>" logged.
  static const D* GetRef(const K& key) {
    if (const D* row = cacheMap().Find(key)) return row;
    if constexpr (std::is_enum_v<K>)
      Log::Error(fmt::format("error {0} key:{1}", D::kClassName, EnumName(key)));
    else
      Log::Error(fmt::format("error {0} key:{1}", D::kClassName, key));
    return nullptr;
  }
  // The class name without its first three characters, lower-cased ("RefTask" -> "task").
  static std::string TableName() {
    std::string name = std::string(D::kClassName).substr(3);
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
  }

  const char* GetFirstKeyName() const override { return D::kKeyName; }

 protected:
  const char* ClassName() const override { return D::kClassName; }

 private:
  struct Cache {
    OrderedMap<K, D> rows;
  };
  static inline Cache* cache_ = nullptr;
};

template <class T>
std::optional<T> RefBase::ParseValue(std::string_view value) {
  if (value.empty()) return T{};
  std::string_view text = refdata_detail::Trim(value);
  std::string why;
  std::optional<T> result;
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_enum_v<T>) {
    result = EnumFromName<T>(text, true);
    if (!result) why = "no value of that name";
  } else if constexpr (std::is_same_v<T, bool>) {
    result = refdata_detail::ParseBoolCell(text);
    if (!result) why = "not True or False";
  } else if (text.empty()) {
    return T{};
  } else if constexpr (std::is_same_v<T, int>) {
    result = refdata_detail::ParseIntCell(text, why);
  } else if constexpr (std::is_same_v<T, long long>) {
    result = refdata_detail::ParseInt64Cell(text, why);
  } else {
    static_assert(std::is_same_v<T, float>, "unsupported cell type");
    result = refdata_detail::ParseFloatCell(text, why);
  }
  if (!result)
    Log::Error(fmt::format("ParseValue type:{0}, value:{1}, failed: {2}", CellTypeName<T>(), value, why));
  return result;
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view orgi, char separator) {
  std::vector<T> list;
  if (orgi.empty()) {
    Log::Error(fmt::format("原字符串{0}：为空", orgi));
    return list;
  }
  size_t start = 0;
  for (;;) {
    size_t sep = orgi.find(separator, start);
    auto piece = orgi.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    if (auto v = ParseValue<T>(piece))
      list.push_back(*v);
    else
      Log::Error(fmt::format("字符串转换失败,原字符串为{0}", orgi));
    if (sep == std::string_view::npos) return list;
    start = sep + 1;
  }
}

template <class E>
E RefBase::GetEnum(std::string_view key) {
  const std::string* cell = Cell(key);
  if (cell && cell->empty()) return E{};
  std::string_view text = cell ? std::string_view(*cell) : std::string_view();
  if (auto v = EnumFromName<E>(text, true)) return *v;
  Log::Error(fmt::format("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", key, CellTypeName<E>(), text));
  return E{};
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view key) {
  std::vector<T> list;
  const std::string* cell = Cell(key);
  if (!cell || cell->empty()) return list;
  std::string_view text = *cell;
  size_t start = 0;
  for (;;) {
    size_t sep = text.find(';', start);
    auto piece = text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    if (refdata_detail::Trim(piece).empty())
      Log::Warning(fmt::format("表\"{0}\"：第{1}行第{2}列有空元素, 按默认值读取: {3}", ClassName(), line, key, text));
    auto v = ParseValue<T>(piece);
    if (!v) {
      ReportCell(key, text);
      rowFailed_ = true;
      return {};
    }
    list.push_back(*v);
    if (sep == std::string_view::npos) return list;
    start = sep + 1;
  }
}

}  // namespace islet
