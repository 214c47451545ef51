#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace islet::client {

// The next code point of UTF-8 text at `pos` (advanced past it); U+FFFD for a bad byte.
uint32_t NextCodepoint(std::string_view text, size_t& pos);

}  // namespace islet::client
