// Fuzzes the game's loads of stored numbers: a store holding any values under the keys the
// game reads as numbers (levels, counts, indexes, the offline date) must boot and play a few
// frames without undefined behaviour, whatever the values. Each input is a run of 5-byte
// records: one byte choosing the key, four bytes of the value (the date takes eight bytes of
// two records' values).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using islet::PrefsStore;
using islet::PrefsValue;

std::vector<std::string> NumberKeys() {
  std::vector<std::string> keys = {"Gold", "Grade", "LEVEL", "LogLevel", "CurSelectWorld", "GuideOver",
                                   "IsOverThreeMin", "TaskMgr_World0_CreateProgress"};
  for (int id = 100; id <= 111; ++id) keys.push_back("Task_" + std::to_string(id) + "_World0_Level");
  for (int id = 200; id <= 206; ++id) keys.push_back("Task_" + std::to_string(id) + "_World0_Level");
  for (const char* m : {"Wood", "Stone", "Food", "Copper", "Steel"}) {
    keys.push_back(std::string("WareHouse_World0_WarehouseCount") + m);
    keys.push_back(std::string("WareHouse_World0_WarehouseUnlock") + m);
  }
  for (int area = 0; area < 6; ++area) keys.push_back("Area_" + std::to_string(area) + "_World0_Unlock");
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> keys = NumberKeys();
  static islet::app::TempDir dir;
  islet::Log::SetConsoleEnabled(false);
  {
    PrefsStore store;
    if (store.Open(dir.Path() / PrefsStore::kFileName) == islet::PrefsOpenResult::Unreadable) return 0;
    store.DeleteAll();
    int32_t previous = 0;
    for (size_t at = 0; at + 5 <= size; at += 5) {
      int32_t value;
      std::memcpy(&value, data + at + 1, 4);
      size_t choice = data[at] % (keys.size() + 1);
      if (choice == keys.size()) {
        // The date is decimal text of 64 bits.
        int64_t date = (static_cast<int64_t>(previous) << 32) | static_cast<uint32_t>(value);
        store.Set("OfflineDate", std::to_string(date));
      } else {
        store.Set(keys[choice], value);
      }
      previous = value;
    }
  }
  {
    islet::app::SessionOptions options;
    options.dataDir = dir.Path();
    islet::app::GameSession session(options);
    if (!session.StoreError().empty()) return 0;
    for (int frame = 0; frame < 10; ++frame) session.Step(1.0f / 30.0f);
  }
  return 0;
}
