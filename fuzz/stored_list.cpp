// Fuzzes the reader of stored lists and maps ({"target": [...]}, {"keys": [...], "values":
// [...]}): any stored text must give a value or a reason, never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/model/store/Serialization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (!islet::Serialization<int>::FromJson(text, why) && why.empty()) std::abort();
  why.clear();
  if (!islet::Serialization<float>::FromJson(text, why) && why.empty()) std::abort();
  why.clear();
  if (!islet::Serialization<std::string>::FromJson(text, why) && why.empty()) std::abort();
  why.clear();
  int duplicates = 0;
  auto map = islet::Serialization<std::string, int>::FromJson(text, why, &duplicates);
  if (!map && why.empty()) std::abort();
  // A map written back reads back the same.
  if (map) {
    auto again = islet::Serialization<std::string, int>::FromJson(islet::Serialization<std::string, int>(*map).ToJson(), why);
    if (!again || again->size() != map->size()) std::abort();
  }
  return 0;
}
