#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace islet {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The program's log: three levels, plain text, no formats of its own. Lines go to spdlog
// (standard error by default) and to every attached capture, which is how tests and the
// simulator read what was logged.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Silences the console sink (captures still see every line). The simulator and tests use it.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();

  // Counts since the process started (or the last ResetCounts).
  static int ErrorCount();
  static int WarningCount();
  static void ResetCounts();

  static const char* LevelName(LogLevel level);
};

// Records every log line written while it lives. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // True when a line of that level contains `text`.
  bool Contains(LogLevel level, std::string_view text) const;
  bool Contains(std::string_view text) const;
  int Count(LogLevel level) const;

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace islet
