/*
 * Counts errors and warnings, copies each message to the registered captures and, if the console
 * is on, prints it to stderr. Info, Warning and Error all go through Write. A LogCapture collects
 * what is written between its construction and its destruction. The shared state has no lock and
 * the logger is spdlog's single-threaded kind, so logging belongs on one thread.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace islet {
namespace {
struct LogState {
  std::vector<LogCapture*> captures;
  bool console = true;
  int errors = 0;
  int warnings = 0;
  std::shared_ptr<spdlog::logger> logger;

  spdlog::logger& Logger() {
    // Made at the first console message and then kept, since spdlog throws when a logger name is
    // registered twice.
    if (!logger) {
      logger = spdlog::stderr_color_st("islet");
      logger->set_pattern("[%l] %v");
      logger->set_level(spdlog::level::info);
    }
    return *logger;
  }
};

LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Error) ++s.errors;
  if (level == LogLevel::Warning) ++s.warnings;
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  // Counts and captures are already updated, so they work with the console off too.
  if (!s.console) return;
  switch (level) {
    // The message is passed as an argument, not as the format, so braces in it print as they are.
    case LogLevel::Info: s.Logger().info("{}", text); break;
    case LogLevel::Warning: s.Logger().warn("{}", text); break;
    case LogLevel::Error: s.Logger().error("{}", text); break;
  }
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }
int Log::ErrorCount() { return State().errors; }
int Log::WarningCount() { return State().warnings; }
void Log::ResetCounts() {
  State().errors = 0;
  State().warnings = 0;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& v = State().captures;
  // The list holds bare addresses; without this removal, Write would append to a destroyed
  // capture.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    // Matches any part of a line, so an empty text matches every line of that level.
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace islet
