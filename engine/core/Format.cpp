/*
 * Converts numbers to and from text, makes text readable on a terminal, and measures JSON nesting
 * before a parse. The number functions share three templates, which for floating point use
 * <charconv> where the library supports it and FloatText elsewhere. Parsing accepts only a
 * complete match and reports failure as an empty optional. The functions keep no state between
 * calls.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/FloatText.h"

namespace islet {
namespace {
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  // std::from_chars takes no leading plus, so one is dropped here; "+5" gives 5 and "++5" gives
  // nothing.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return std::nullopt;
  T v{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A number outside T's range fails, and so do leftover characters, as in "12a".
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return std::nullopt;
#if defined(__cpp_lib_to_chars)
  T v{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // from_chars also reads "inf" and "nan"; the finite check turns them away, as the other branch
  // does.
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
#else
  std::optional<T> v;
  if constexpr (std::is_same_v<T, float>) v = FloatText::ReadFloat(text);
  else v = FloatText::ReadDouble(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
#endif
}

template <class T>
std::string Shortest(T v) {
#if defined(__cpp_lib_to_chars)
  // Ample room: without a format argument to_chars picks the shorter of fixed and scientific
  // notation, at most 24 characters for a double.
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, p);
#else
  return FloatText::Shortest(v);
#endif
}
}  // namespace

std::string FloatToString(float v) { return Shortest(v); }
std::string DoubleToString(double v) { return Shortest(v); }
std::optional<int> ParseInt(std::string_view t) { return ParseWhole<int>(t); }
std::optional<long long> ParseInt64(std::string_view t) { return ParseWhole<long long>(t); }
std::optional<float> ParseFloat(std::string_view t) { return ParseReal<float>(t); }
std::optional<double> ParseDouble(std::string_view t) { return ParseReal<double>(t); }

std::string EscapeForTerminal(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  auto escape = [&](unsigned char c) {
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
  };
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      // Line breaks and tabs are escaped too: a newline becomes \x0a.
      if (c < 0x20 || c == 0x7f)
        escape(c);
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The length of a well-formed sequence led by c (no overlongs, no surrogates, at most
    // U+10FFFF); 0 when c cannot lead one.
    size_t len = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    // The length is checked first, so the continuation bytes read below lie within the text.
    bool ok = len > 0 && i + len <= text.size();
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    // Some lead bytes narrow the range of the second byte: e0 80 80 would be an overlong form, and
    // ed a0 80 the surrogate U+D800.
    if (ok && len >= 3) {
      auto c1 = static_cast<unsigned char>(text[i + 1]);
      if ((c == 0xe0 && c1 < 0xa0) || (c == 0xed && c1 > 0x9f) || (c == 0xf0 && c1 < 0x90) || (c == 0xf4 && c1 > 0x8f))
        ok = false;
    }
    // Only the lead byte is consumed, so the next one is judged afresh: c3 followed by "A" gives
    // \xc3A.
    if (!ok) {
      escape(c);
      ++i;
      continue;
    }
    // Characters that print as nothing (a byte-order mark, zero-width and direction marks)
    // would hide what the text holds: they are shown by code point.
    uint32_t cp = len == 2 ? (c & 0x1fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3fu)
                 : len == 3 ? (c & 0x0fu) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3fu) << 6 |
                                  (static_cast<unsigned char>(text[i + 2]) & 0x3fu)
                            : 0;
    // Four-byte characters have cp 0 here, so they are copied unchanged. The last range holds the
    // C1 control characters.
    bool invisible = cp == 0xad || (cp >= 0x200b && cp <= 0x200f) || (cp >= 0x2028 && cp <= 0x202e) ||
                     (cp >= 0x2060 && cp <= 0x2064) || cp == 0xfeff || (cp >= 0x80 && cp <= 0x9f);
    if (invisible) {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += hex[(cp >> shift) & 15];
    } else {
      out.append(text.substr(i, len));
    }
    i += len;
  }
  return out;
}

// Returns the line of the first bracket that goes deeper than limit: with limit 2, two opening
// brackets, a newline and a third give 2. Bracket kinds are not matched against each other.
std::optional<int> JsonNestingOverflowLine(std::string_view text, int limit) {
  int depth = 0, line = 1;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      // An escaped quote does not end the string, while a quote after an escaped backslash does.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Brackets inside strings never get this far, so they add no depth.
      if (++depth > limit) return line;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket at depth 0 is ignored, so the depth never goes negative.
      --depth;
    }
  }
  // Says only that the limit was kept, not that the text is valid JSON.
  return std::nullopt;
}

}  // namespace islet
