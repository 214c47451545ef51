/*
 * Compares the project's float printing and reading with the standard library's, for both float
 * and double. Samples produces the values, each is printed by both sides, and the text is read
 * back and compared byte for byte with the start value. Separate tests cover infinities and NaN,
 * and a list of well-formed and malformed input strings. The whole body compiles only where the
 * library offers floating-point conversion.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Checked against the standard library's floating-point <charconv>, where it has one (the
// native build); the browser build's use of it is checked by its same-game comparison.
#if defined(__cpp_lib_to_chars)
namespace islet {
namespace {

// The standard library's own results, which the fallback must equal.
template <class T>
std::string StdShortest(T v) {
  // 64 characters are ample: the longest shortest-form double, such as -2.2250738585072014e-308,
  // takes 24.
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : "error";
}

template <class T>
std::optional<T> StdRead(std::string_view s) {
  T v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Text that is only partly consumed counts as a failure. For "1.5e3x" the library stops at the
  // x, so the result is empty and not 1500.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

template <class T>
std::optional<T> Read(std::string_view s) {
  if constexpr (std::is_same_v<T, float>) return FloatText::ReadFloat(s);
  else return FloatText::ReadDouble(s);
}

template <class T, class Bits>
T FromBits(Bits b) {
  T v;
  // Copying bytes avoids reading an integer through a float pointer. Bits must be as wide as T,
  // since sizeof v bytes are read from it.
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// Edge values, every power of two (where the round-trip interval is lopsided) and a sweep of
// random bit patterns, each printed and read back.
template <class T, class Bits>
std::vector<T> Samples() {
  using L = std::numeric_limits<T>;
  std::vector<T> v = {0,        -T(0),      L::denorm_min(), L::min(), L::max(), L::lowest(), L::epsilon(),
                      T(0.1),   T(0.3),     T(1) / 3,        T(100),   T(1e6),   T(123456789), T(1e22),
                      T(1e23),  T(16777216), T(0.5),         T(1.5),   T(2.25),  T(-7.125),    T(1e-5),
                      T(9.999e-5), T(1e15), T(1e16),         T(1e21)};
  // For float the exponents run from -125 - 24 = -149, the smallest subnormal, up to 127. For
  // double they run from -1074 to 1023.
  for (int e = L::min_exponent - L::digits; e < L::max_exponent; ++e) v.push_back(std::ldexp(T(1), e));
  // The fixed seed gives the same samples on each run, so a failure can be repeated.
  std::mt19937_64 rng(20260101);
  for (int i = 0; i < 40000; ++i) {
    // The cast keeps the low 32 bits of the generator's output for float and all 64 for double.
    T x = FromBits<T>(static_cast<Bits>(rng()));
    // Random patterns can also be infinities or NaN. Those are left to the special-value test, as
    // a NaN need not read back with the same bits.
    if (std::isfinite(x)) v.push_back(x);
  }
  return v;
}

template <class T, class Bits>
void ExpectSameAsStandard() {
  int mismatches = 0;
  for (T x : Samples<T, Bits>()) {
    std::string expected = StdShortest(x);
    std::string got = FloatText::Shortest(x);
    // The count goes up only on a difference, and after ten reports it keeps counting silently, so
    // the final check still shows the full number.
    if (got != expected && ++mismatches <= 10) ADD_FAILURE() << "printing " << expected << ": got " << got;
    std::optional<T> back = Read<T>(got);
    // Comparing bytes tells -0 from 0, which == would treat as equal.
    if ((!back || std::memcmp(&*back, &x, sizeof x) != 0) && ++mismatches <= 10)
      ADD_FAILURE() << got << " does not read back";
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FloatTextTest, PrintsAsTheStandardLibraryDoesAndReadsBackExactly) {
  ExpectSameAsStandard<float, uint32_t>();
  ExpectSameAsStandard<double, uint64_t>();
}

TEST(FloatTextTest, SpecialValuesPrintAsTheStandardLibraryDoes) {
  for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(FloatText::Shortest(x), StdShortest(x));
}

TEST(FloatTextTest, ReadsWhatTheStandardLibraryReads) {
  // Several inputs sit at range edges: 3.5e38 is too large for float but fine for double, 1e-310
  // is subnormal as a double, and the huge exponents would overflow an int if summed carelessly.
  const char* inputs[] = {"0",     "-0",   "1",     ".5",     "5.",     "-.25",  "1e3",   "1E-3",  "2e+2",
                          "1e",    "e5",   "1e+",   ".",      "-",      "",      "1.5e3x", "0x10",  " 1",
                          "1e400", "-1e400", "1e-400", "1e-310", "3.4e38", "3.5e38", "1e-45", "1e-46", "0e-999", "inf",   "-INF",
                          "nan",   "infinity", "00012.5000", "123456789012345678901234567890", "0.1e-99999999999",
                          "7e99999999999"};
  for (const char* s : inputs) {
    std::optional<float> f = FloatText::ReadFloat(s), sf = StdRead<float>(s);
    std::optional<double> d = FloatText::ReadDouble(s), sd = StdRead<double>(s);
    // Must come first and be an ASSERT: once both sides agree on having a value, reading *sf and
    // *sd below is valid.
    ASSERT_EQ(f.has_value(), sf.has_value()) << "float " << s;
    ASSERT_EQ(d.has_value(), sd.has_value()) << "double " << s;
    // NaN never equals itself, so for NaN only the fact that it was accepted is compared.
    if (f && !std::isnan(*f)) {
      EXPECT_EQ(*f, *sf) << s;
    }
    if (d && !std::isnan(*d)) {
      EXPECT_EQ(*d, *sd) << s;
    }
  }
}

}  // namespace
}  // namespace islet
#endif
