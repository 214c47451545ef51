#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nav/NavMeshStore.h"

namespace islet::app {

// The headless program's store of a first navigation scan (NavGraph::UseStore): one file in
// the cache folder beside the content check's verdict, so that `sim` finds the island's mesh
// layers of the last run rather than rasterising them at every start. The file holds the
// program's identity (ProgramIdentity), the scan's key whole, the layers and a hash of all of
// it; it is replaced whole by a rename. Find hands the layers back only when every part
// holds: the same program, byte for byte the same key, a whole file. Without an identity
// (a program that cannot be told apart from a rebuilt one) nothing is found or kept.
class NavMeshFile : public NavMeshStore {
 public:
  explicit NavMeshFile(std::filesystem::path file);

  std::optional<std::string> Find(std::string_view key) override;
  void Keep(std::string_view key, std::string_view bytes) override;

  // cache-folder/nav-mesh, beside CheckVerdictFile(); nothing when there is no cache folder.
  static std::optional<std::filesystem::path> DefaultFile();

 private:
  std::string Header(std::string_view key, uint64_t size) const;

  std::filesystem::path file_;
  uint64_t program_ = 0;
  bool known_ = false;
};

}  // namespace islet::app
