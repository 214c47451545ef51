/*
 * Maps resource paths to files under one replaceable root folder. ReadText relies on Resolve, and
 * both answer with nothing instead of an error when no file fits.
 */
#include "engine/assets/ContentRoot.h"

#include <fstream>
#include <sstream>

namespace islet {
namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root = ISLET_CONTENT_DIR;
  return root;
}
}  // namespace

const std::filesystem::path& ContentRoot::Get() { return Root(); }
void ContentRoot::Set(std::filesystem::path root) { Root() = std::move(root); }

std::optional<std::filesystem::path> ContentRoot::Resolve(std::string_view resourcePath) {
  std::filesystem::path rel(resourcePath);
  if (resourcePath.empty() || rel.is_absolute()) return std::nullopt;
  // Whole path parts are compared, so "a..b" passes while "a/../b" is refused although it stays
  // inside the root.
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  // The order decides between namesakes: with both task.txt and task.json present, "task" gives
  // the .txt file.
  for (const char* ext : {"", ".txt", ".json"}) {
    std::filesystem::path p = Root() / (std::string(resourcePath) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> ContentRoot::ReadText(std::string_view resourcePath) {
  auto p = Resolve(resourcePath);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

}  // namespace islet
