/*
 * Keeps each argument from index `first` on as text with a used mark. The readers look options up
 * by name and mark what they take, and RejectUnknown turns what is left unmarked into errors, so
 * an option read after it would already have been refused. A failed read does not stop the
 * reading: it adds a message, and the caller tests Ok() once at the end.
 */
#include "app/Args.h"

#include <cstdio>

#include "engine/core/Format.h"

namespace islet::app {

Args::Args(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) items_.push_back({argv[i]});
}

std::optional<std::string> Args::Value(std::string_view name) {
  std::optional<std::string> out;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].text != name) continue;
    items_[i].used = true;
    // The name was the last argument, so there is nothing after it to take.
    if (i + 1 >= items_.size()) {
      Fail(std::string(name) + " needs a value");
      return std::nullopt;
    }
    const std::string& value = items_[i + 1].text;
    // "--data-dir --quiet" forgot the directory; it does not name a folder "--quiet".
    if (value.rfind("--", 0) == 0) {
      Fail(std::string(name) + " needs a value, not the option " + value);
      return std::nullopt;
    }
    // Marked so that RejectUnknown does not take the value for a stray argument.
    items_[i + 1].used = true;
    if (value.empty()) Fail(std::string(name) + " needs a value that is not empty");
    // Which of two values was meant cannot be told.
    if (out) Fail(std::string(name) + " is given more than once");
    out = value;
    // Steps over the value, so it is not compared with the name in its turn.
    ++i;
  }
  return out;
}

bool Args::Flag(std::string_view name) {
  bool seen = false;
  for (auto& it : items_)
    if (it.text == name) {
      it.used = true;
      seen = true;
    }
  return seen;
}

std::optional<long long> Args::Int(std::string_view name, long long min, long long max) {
  auto v = Value(name);
  // Empty means absent or already reported as an error; only Ok() tells the two apart.
  if (!v) return std::nullopt;
  auto n = ParseInt64(*v);
  if (!n || *n < min || *n > max) {
    Fail("bad value for " + std::string(name) + ": '" + *v + "' (a whole number from " + std::to_string(min) +
         " to " + std::to_string(max) + ")");
    return std::nullopt;
  }
  return n;
}

std::optional<double> Args::Number(std::string_view name, double min, double max, bool minInclusive) {
  auto v = Value(name);
  if (!v) return std::nullopt;
  auto n = ParseDouble(*v);
  // With min 0, the value 0 passes only when minInclusive is set; max itself passes either way.
  if (!n || (minInclusive ? *n < min : *n <= min) || *n > max) {
    Fail("bad value for " + std::string(name) + ": '" + *v + "' (a number " + (minInclusive ? "from " : "above ") +
         DoubleToString(min) + (minInclusive ? " to " : " and at most ") + DoubleToString(max) + ")");
    return std::nullopt;
  }
  return n;
}

// Needs at least one recorded error, since FirstError() reads the front of the list.
int Args::ReportError(std::string_view prefix, std::string_view usage) const {
  std::fprintf(stderr, "%.*s: %s\n%.*s", static_cast<int>(prefix.size()), prefix.data(),
               EscapeForTerminal(FirstError()).c_str(),
               static_cast<int>(usage.size()), usage.data());
  return 2;
}

void Args::RejectUnknown() {
  for (auto& it : items_)
    if (!it.used) {
      Fail(it.text.rfind("--", 0) == 0 ? "unknown option " + it.text : "unexpected argument '" + it.text + "'");
      // Marked so that a second call would not report the same argument again.
      it.used = true;
    }
}

}  // namespace islet::app
