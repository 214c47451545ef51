#pragma once
#include <filesystem>
#include <string>

namespace islet::test {

// What a run of the built islet program gave.
struct ProgramRun {
  int status;       // the exit status; -1 when it did not exit normally
  std::string out;  // standard output (and standard error, when asked for)
};

// Runs a shell command and waits for it; its standard output is kept.
ProgramRun RunCommand(const std::string& cmd);

// Runs the islet program with `args`, after the `env` assignments, and waits for it.
ProgramRun RunIslet(const std::string& args, const std::string& env = "", bool withErrors = false);

// Whether `islet sim` on the shipped content loads a world within a few game seconds (tests of
// the whole game skip until it does); `scratch` is a directory for the probe's dump.
bool SimLoadsAWorld(const std::filesystem::path& scratch);

// The whole content of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& p);

}  // namespace islet::test
