#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/TempDir.h"
#include "support/IsletProgram.h"

namespace islet::test {

// A test with a scratch folder of its own, removed after it, for the files (scripts, stores)
// a command line test hands to the program.
class ScratchDirTest : public ::testing::Test {
 protected:
  // Writes `text` byte for byte to `name` in the folder; returns the file's path.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path p = dir.Path() / name;
    WriteBytes(p, text);
    return p;
  }
  app::TempDir dir;
};

}  // namespace islet::test
