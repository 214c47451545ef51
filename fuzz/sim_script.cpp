// Fuzzes the scenario script reader: any text must give commands or an error naming a line
// of the text, never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/SimScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  islet::app::ParsedScript parsed = islet::app::ParseScript(text);
  if (parsed.error) {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    if (parsed.error->line < 1 || parsed.error->line > lines || parsed.error->message.empty()) std::abort();
    if (!parsed.commands.empty()) std::abort();
  }
  for (auto& c : parsed.commands)
    if (c.line < 1) std::abort();
  return 0;
}
