/*
 * Starts the islet program with bad arguments and bad script files, and checks its exit status and
 * a fragment of what it prints. The argument strings are shell text, so quotes and a printf
 * substitution can pass empty values and control bytes. A second test runs both ends of the --dt
 * range and expects success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/IsletProgram.h"
#include "support/ScratchDirTest.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

using test::ProgramRun;

using CommandLineInputTest = test::ScratchDirTest;

// Bad input of every kind is a clear error and the bad-usage status; nothing crashes, hangs
// or echoes raw bytes.
TEST_F(CommandLineInputTest, BadInputIsRefusedWithExitTwo) {
  // The brackets stand on the second line, which is why the expected message carries ":2:" after
  // the path.
  fs::path deep = Write("deep.islet", "wait 1\nexpect /a = " + std::string(100000, '[') + "\n");
  // Mixes control bytes with 0xff and 0xfe, which are never valid in UTF-8, to see how an unknown
  // command is echoed.
  fs::path binary = Write("binary.islet", "wait 1\nw\x01\x1b[31m\xff\xfe 2\n");
  // 16u << 20 is 16,777,216 bytes, exactly 16 MiB; the extra byte takes the file just over the
  // limit.
  fs::path big = Write("big.islet", std::string((16u << 20) + 1, '#'));
  fs::path bom = Write("bom.islet", "\xef\xbb\xbfwait 1\n");
  struct Case {
    std::string args;
    std::string says;
  };
  // Doubled backslashes in the expected texts stand for a printed escape: '\\x01' matches the four
  // characters \x01, not the byte 1.
  const Case cases[] = {
      {"--version extra", "unexpected argument 'extra'"},
      {"--help extra", "unexpected argument 'extra'"},
      {"tables extra", "unexpected argument 'extra'"},
      {"check extra", "unexpected argument 'extra'"},
      {"sim extra", "unexpected argument 'extra'"},
      {"play extra", "unexpected argument 'extra'"},
      {"state extra", "unexpected argument 'extra'"},
      {"state --data-dir ''", "--data-dir needs a value that is not empty"},
      {"sim --data-dir ''", "--data-dir needs a value that is not empty"},
      {"sim --state-out ''", "--state-out needs a value that is not empty"},
      {"sim --dt 1e-300", "bad value for --dt: '1e-300' (a number from 0.001 to 1)"},
      {"sim --dt 0.0009", "bad value for --dt"},
      {"sim --dt 1.5", "bad value for --dt"},
      {"sim --script " + dir.Path().string(), "the script " + dir.Path().string() + " is not a regular file"},
      {"sim --script /dev/zero", "the script /dev/zero is not a regular file"},
      {"sim --script " + big.string(), "is larger than 16 MiB"},
      {"sim --script " + deep.string(), deep.string() + ":2: a value nested deeper than 256 levels"},
      {"sim --script " + binary.string(), binary.string() + ":2: unknown command 'w\\x01\\x1b[31m\\xff\\xfe'"},
      {"\"$(printf '\\001bad')\"", "unknown command '\\x01bad'"},
      {"sim --script " + bom.string(), bom.string() + ":1: unknown command '\\ufeffwait'"},
      {"sim --data-dir --quiet", "--data-dir needs a value, not the option --quiet"},
      {"state --data-dir --seed", "--data-dir needs a value, not the option --seed"},
      {"sim --seed 1 --seed 2", "--seed is given more than once"},
      {"sim --data-dir a --data-dir b", "--data-dir is given more than once"},
      {"--content-dir " + dir.Path().string() + " sim --content-dir " + dir.Path().string(),
       "--content-dir is given more than once"},
      {"sim --content-dir --quiet", "--content-dir needs a directory"},
  };
  for (const Case& c : cases) {
    ProgramRun r = test::RunIslet(c.args, "", true);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    // The cast matters where char is signed: a byte such as 0xff would compare as -1 and fail.
    // Newline is the one control byte below 0x20 let through, so a tab or an escape fails.
    for (char b : r.out) EXPECT_TRUE(b == '\n' || static_cast<unsigned char>(b) >= 0x20) << c.args << "\n" << r.out;
  }
}

// The bounds themselves are good input.
TEST_F(CommandLineInputTest, TheStepBoundsAreAccepted) {
  // The limit of 2 game seconds keeps the small step affordable: about 2000 steps at 0.001,
  // against 2 at 1.
  for (const char* dt : {"0.001", "1"}) {
    ProgramRun r = test::RunIslet(std::string("sim --quiet --max-game-seconds 2 --dt ") + dt, "", true);
    EXPECT_EQ(r.status, 0) << dt << "\n" << r.out;
  }
}

}  // namespace
}  // namespace islet::app
