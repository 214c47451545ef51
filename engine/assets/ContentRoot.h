#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace islet {

// Where resource paths ("refdata/task", "Prefab/World/World_0", "ui/Win_MainWindow") are
// looked up: the content/ folder of the source tree unless told otherwise (tests point it at
// fixtures).
class ContentRoot {
 public:
  static const std::filesystem::path& Get();
  static void Set(std::filesystem::path root);
  // The file for a resource path: tries the path as given, then with ".txt" and ".json".
  // Paths that climb out of the root ("..") or are absolute give nothing.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);
  // The whole text of the resource (a UTF-8 BOM is dropped), or nothing when missing.
  static std::optional<std::string> ReadText(std::string_view resourcePath);
};

}  // namespace islet
