#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace islet {

// Locale-free number text. Floats print as the shortest text that reads back the same value
// ("1.5", "0.3", "2"); parsing accepts plain decimal (and exponent) forms only.
std::string FloatToString(float v);
std::string DoubleToString(double v);
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Text from outside made safe to print on a terminal: valid UTF-8 stays as it is; control
// bytes, DEL and bytes that are not valid UTF-8 become "\xNN", and characters that print as
// nothing (C1 controls, a byte-order mark, zero-width and direction marks) "\uNNNN".
std::string EscapeForTerminal(std::string_view text);

// The parsers of outside JSON refuse text nested deeper than this: deep enough for any real
// document, shallow enough that nothing recursive over a parsed value runs out of stack.
inline constexpr int kMaxJsonNesting = 256;
// The line (from 1) where the text's arrays and objects first nest deeper than `limit`
// (brackets inside strings do not count); nothing when they never do.
std::optional<int> JsonNestingOverflowLine(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace islet
