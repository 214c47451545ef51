/*
 * Runs shell commands through a pipe and reads and writes whole files as raw bytes, keeping no
 * state between calls.
 */
#include "support/IsletProgram.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace islet::test {

ProgramRun RunCommand(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  // This is the shell's own status, so a command it cannot find gives 127.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

ProgramRun RunIslet(const std::string& args, const std::string& env, bool withErrors) {
  // The pipe carries standard output alone, so errors reach the result only when 2>&1 merges them
  // in.
  return RunCommand(env + " " + ISLET_BINARY + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null"));
}

std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace islet::test
