#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace islet::app {

// A small command-line reader: `--name value` options and `--flag` switches, in any order.
// Errors are collected as one-line messages; the caller prints the first with the usage and
// exits 2.
class Args {
 public:
  Args(int argc, char** argv, int first);

  // The value of --name, if given. A missing or empty value, a value that is another option
  // ("--x") and a repeated --name are errors.
  std::optional<std::string> Value(std::string_view name);
  bool Flag(std::string_view name);
  std::optional<long long> Int(std::string_view name, long long min, long long max);
  // A number above `min` (from `min` on when minInclusive) and at most `max`.
  std::optional<double> Number(std::string_view name, double min, double max, bool minInclusive = false);
  // Options that nobody asked for become errors; call after every read.
  void RejectUnknown();

  // --help or -h was given.
  bool WantsHelp() { return Flag("--help") || Flag("-h"); }
  // Prints "<prefix>: <first error>" (bytes that are not printable escaped) and the usage to
  // standard error; returns the bad-usage exit status, 2.
  int ReportError(std::string_view prefix, std::string_view usage) const;

  bool Ok() const { return errors_.empty(); }
  const std::string& FirstError() const { return errors_.front(); }
  void Fail(std::string message) { errors_.push_back(std::move(message)); }

 private:
  struct Item {
    std::string text;
    bool used = false;
  };
  std::vector<Item> items_;
  std::vector<std::string> errors_;
};

}  // namespace islet::app
