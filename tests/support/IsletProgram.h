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

// The whole content of a file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& p);
// Writes `bytes` to the file byte for byte, in place of what it held.
void WriteBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace islet::test
