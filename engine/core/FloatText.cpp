#include "engine/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace islet {
namespace {

template <class T>
T ReadC(const char* s, char** end);
template <>
float ReadC<float>(const char* s, char** end) { return std::strtof(s, end); }
template <>
double ReadC<double>(const char* s, char** end) { return std::strtod(s, end); }

// "<digits>e<exponent>" as T: an integer mantissa needs no radix character.
template <class T>
T ReadScaled(uint64_t mantissa, int exp10) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(mantissa), exp10);
  return ReadC<T>(buf, nullptr);
}

uint64_t Pow10(int n) {
  uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The shortest digits d1..dn with exponent e (value d1.d2..dn * 10^e) that read back as a.
template <class T>
void ShortestDigits(T a, uint64_t& mantissa, int& digits, int& exp10) {
  constexpr int kMax = std::numeric_limits<T>::max_digits10;
  for (int p = 1; p <= kMax; ++p) {
    // printf's %e rounds the exact binary value: the nearest p-digit decimal.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(a));
    uint64_t m = 0;
    const char* c = buf;
    for (; *c && *c != 'e'; ++c)
      if (*c >= '0' && *c <= '9') m = m * 10 + static_cast<uint64_t>(*c - '0');
    int e = std::atoi(c + 1);
    // Beside a power of two the interval that reads back is lopsided: a neighbour of the
    // nearest decimal may read back when the nearest does not.
    struct Candidate { uint64_t m; int e; };
    Candidate tries[3] = {{m, e}, {m + 1, e}, {m - 1, e}};
    if (tries[1].m == Pow10(p)) tries[1] = {Pow10(p - 1), e + 1};
    if (m == Pow10(p - 1)) tries[2] = {Pow10(p) - 1, e - 1};
    for (const Candidate& t : tries) {
      if (t.m == 0 || ReadScaled<T>(t.m, t.e - (p - 1)) != a) continue;
      mantissa = t.m;
      digits = p;
      exp10 = t.e;
      while (digits > 1 && mantissa % 10 == 0) {
        mantissa /= 10;
        --digits;
      }
      return;
    }
  }
}

template <class T>
std::string ShortestText(T v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) return sign + "inf";
  if (v == 0) return sign + "0";
  uint64_t m = 0;
  int n = 1, e = 0;
  ShortestDigits(std::fabs(v), m, n, e);
  std::string d = std::to_string(m);

  std::string sci = d.substr(0, 1);
  if (n > 1) sci += "." + d.substr(1);
  char ex[16];
  std::snprintf(ex, sizeof ex, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  sci += ex;

  std::string fixed;
  if (e < 0) {
    fixed = "0." + std::string(static_cast<size_t>(-e - 1), '0') + d;
  } else if (e + 1 >= n) {
    // An integer is written with all its digits, exact, as printf's %.0f does.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(v)));
    fixed = whole;
  } else {
    fixed = d.substr(0, static_cast<size_t>(e + 1)) + "." + d.substr(static_cast<size_t>(e + 1));
  }
  return sign + (fixed.size() <= sci.size() ? fixed : sci);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class T>
std::optional<T> ReadText(std::string_view text) {
  size_t i = 0;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::string_view rest = text.substr(i);
  auto special = [&](std::string_view word) {
    if (rest.size() != word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
      if ((rest[k] | 0x20) != word[k]) return false;
    return true;
  };
  if (special("inf") || special("infinity"))
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  if (special("nan"))
    return negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();

  // Rewritten as "<digits>e<exponent>", so the C library sees no radix character.
  std::string digits;
  long long exp10 = 0;
  bool any = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, any = true) digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, any = true) {
      digits += text[i];
      --exp10;
    }
  }
  if (!any) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (j == text.size() || !IsDigit(text[j])) return std::nullopt;
    long long x = 0;
    for (; j < text.size() && IsDigit(text[j]); ++j) x = x < 100000000 ? x * 10 + (text[j] - '0') : x;
    exp10 += expNegative ? -x : x;
    i = j;
  }
  if (i != text.size()) return std::nullopt;
  std::string c = (negative ? "-" : "") + digits + "e" + std::to_string(exp10);
  errno = 0;
  T v = ReadC<T>(c.c_str(), nullptr);
  // Out of range is an overflow or a value that rounds to zero; a tiny (subnormal) result
  // that the C library also flags is still a value.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return std::nullopt;
  return v;
}

}  // namespace

std::string FloatText::Shortest(float v) { return ShortestText(v); }
std::string FloatText::Shortest(double v) { return ShortestText(v); }
std::optional<float> FloatText::ReadFloat(std::string_view text) { return ReadText<float>(text); }
std::optional<double> FloatText::ReadDouble(std::string_view text) { return ReadText<double>(text); }

}  // namespace islet
