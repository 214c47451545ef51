/*
 * Creates a uniquely named directory and deletes its whole tree on destruction.
 */
#include "app/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace islet::app {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "islet-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace islet::app
