#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // The files Resolve tries for a resource path, in its order (the first regular one is the
  // answer); empty for a path it refuses.
  static std::vector<std::filesystem::path> Candidates(std::string_view resourcePath);
  // The whole text of the resource (a UTF-8 BOM is dropped), or nothing when missing.
  static std::optional<std::string> ReadText(std::string_view resourcePath);
  // Every entry below the resource folder, as resource paths sorted ("ui/UIRoot.json", a folder
  // with a closing slash: "ui/Prefab/"); with `recursive` the folders' entries too. Empty when
  // the folder is missing.
  static std::vector<std::string> List(std::string_view folder, bool recursive);

  // What was looked up while a log is set: each resource path with the file it resolved to
  // (empty when none) and, when ReadText read it, the file's bytes as read; and each folder
  // listed with whether it was listed whole. A caller that must know everything some code
  // depends on in the tree (the content check's remembered verdict) sets one around that code;
  // the caller owns it. Null stops the recording.
  struct Lookup {
    std::string resource;
    std::string file;
    std::optional<std::string> bytes;
  };
  struct ReadLog {
    std::vector<Lookup> lookups;
    std::vector<std::pair<std::string, bool>> listings;
  };
  static void SetReadLog(ReadLog* log);
};

}  // namespace islet
