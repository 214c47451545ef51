#pragma once
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "game/model/framework/LocalAssetMgr.h"
#include "game/model/framework/Singleton.h"
#include "game/model/refdata/D2TableMgr.h"

namespace islet {

// What loading one table did, for the start-up check and `islet tables`.
struct TableReport {
  std::string name;
  int rows = 0;
  int failedRows = 0;
  bool missing = false;
  std::vector<LogLine> problems;  // every warning and error logged while the table loaded

  bool Failed() const { return missing || failedRows > 0; }
};

// The generic table loader: reads "refdata/<table>" through the asset loader, parses it and
// fills a row class's cache. The staged form counts the tables in flight in `pendings` and
// waits until all of them are parsed.
template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Tables requested and not yet parsed.
  static inline int pendings = 0;

  // A routine that loads the table of V into `table`; appends its report to `reports` when
  // given (the vector must outlive the routine).
  template <class K, class V>
  static Routine Co_LoadGeneric(OrderedMap<K, V>& table, std::vector<TableReport>* reports = nullptr) {
    ++pendings;
    TableReport report;
    {
      // Counted down however the load ends, so the waits below can never hang.
      struct Pending {
        ~Pending() { --pendings; }
      } pending;
      report = Load(table);
    }
    if (reports) reports->push_back(std::move(report));
    while (pendings > 0) co_await NextFrame{};
  }

  // The same load at once, announced with "LoadTable:<name> start ...".
  template <class K, class V>
  static TableReport LoadGeneric(OrderedMap<K, V>& table) {
    Log::Info(fmt::format("LoadTable:<{0}> start ...", V::TableName()));
    return Load(table);
  }

 private:
  template <class K, class V>
  static TableReport Load(OrderedMap<K, V>& table) {
    TableReport report;
    report.name = V::TableName();
    LogCapture capture;
    auto text = LocalAssetMgr::Instance().Load_RefData(LocalAssetMgr::basic_refdata + report.name);
    report.missing = !text;
    auto result = D2TableMgr::LoadByTable(table, D2TableMgr::LoadTable(report.name, text, 2, 3));
    report.rows = result.stored;
    report.failedRows = result.failedRows;
    for (auto& line : capture.Lines())
      if (line.level != LogLevel::Info) report.problems.push_back(line);
    return report;
  }
};

}  // namespace islet
