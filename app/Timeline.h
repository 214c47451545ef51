#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace islet::app {

// "mm:ss.s" for a game time in seconds (minutes keep growing past 99).
std::string FormatGameTime(double seconds);

// The simulator's timeline: one line per event a player would notice, each led by the game
// time, written to `out` unless quiet.
class Timeline {
 public:
  explicit Timeline(std::FILE* out, bool quiet) : out_(out), quiet_(quiet) {}
  void Add(double gameSeconds, std::string_view text);

 private:
  std::FILE* out_;
  bool quiet_;
};

}  // namespace islet::app
