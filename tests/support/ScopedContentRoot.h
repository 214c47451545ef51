#pragma once
#include <filesystem>
#include <utility>

#include "engine/assets/ContentRoot.h"

namespace islet::test {

// Points the content root at a folder for the lifetime of the object, then restores it.
// Fixture folders live under tests/fixtures/.
class ScopedContentRoot {
 public:
  explicit ScopedContentRoot(std::filesystem::path root) : previous_(ContentRoot::Get()) {
    ContentRoot::Set(std::move(root));
  }
  ~ScopedContentRoot() { ContentRoot::Set(previous_); }
  ScopedContentRoot(const ScopedContentRoot&) = delete;
  ScopedContentRoot& operator=(const ScopedContentRoot&) = delete;

  // A folder of tests/fixtures/ ("assets").
  static std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(ISLET_TESTS_DIR) / "fixtures" / name;
  }

 private:
  std::filesystem::path previous_;
};

}  // namespace islet::test
