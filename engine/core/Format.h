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

}  // namespace islet
