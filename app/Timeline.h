#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace islet::app {

// "mm:ss.s" for a game time in seconds (minutes keep growing past 99).
std::string FormatGameTime(double seconds);

// The simulator's timeline: one line per event a player would notice, each led by the game
// time, written to `out` unless quiet. Every line is also kept (quiet or not), for the
// script's timeline checks and failure reports.
class Timeline {
 public:
  explicit Timeline(std::FILE* out, bool quiet) : out_(out), quiet_(quiet) {}
  void Add(double gameSeconds, std::string_view text);
  // Every line added so far, with its time, in order.
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::FILE* out_;
  bool quiet_;
  std::vector<std::string> lines_;
};

}  // namespace islet::app
