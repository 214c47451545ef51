// Fuzzes the reference table text parser and the row readers: any text must parse without a
// crash, a hang or undefined behaviour, and every stored row must satisfy the loader's
// guarantees (one material map per level, keys unique).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/model/refdata/D2TableMgr.h"
#include "game/model/refdata/RefTask.h"
#include "game/model/refdata/RefWarehouse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  islet::Log::SetConsoleEnabled(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  islet::D2Table raw = islet::D2TableMgr::LoadTableByText("fuzz", text, 2, 3);

  islet::OrderedMap<int, islet::RefTask> tasks;
  auto result = islet::D2TableMgr::LoadByTable(tasks, raw);
  if (result.stored + result.failedRows != static_cast<int>(raw.size())) std::abort();
  for (auto& [id, task] : tasks)
    if (static_cast<int>(task.MaterialDicList.size()) != task.MaxLevel) std::abort();

  islet::OrderedMap<islet::MaterialType, islet::RefWarehouse> warehouses;
  islet::D2TableMgr::LoadByTable(warehouses, raw);
  return 0;
}
