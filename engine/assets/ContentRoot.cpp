/*
 * Maps resource paths to files under one replaceable root folder and reads or lists them. Lookups
 * all go through Candidates, which sets the accepted paths and the order of extensions. While a
 * read log is set, lookups, misses and listings are recorded in it; the caller keeps ownership of
 * the log.
 */
#include "engine/assets/ContentRoot.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace islet {
namespace {
std::filesystem::path& Root() {
  static std::filesystem::path root = ISLET_CONTENT_DIR;
  return root;
}
ContentRoot::ReadLog* g_readLog = nullptr;
}  // namespace

const std::filesystem::path& ContentRoot::Get() { return Root(); }
void ContentRoot::Set(std::filesystem::path root) { Root() = std::move(root); }

void ContentRoot::SetReadLog(ReadLog* log) { g_readLog = log; }

std::vector<std::filesystem::path> ContentRoot::Candidates(std::string_view resourcePath) {
  std::filesystem::path rel(resourcePath);
  // Empty and absolute paths and those with a ".." part give no candidates, so they resolve like a
  // missing file.
  if (resourcePath.empty() || rel.is_absolute()) return {};
  for (auto& part : rel)
    if (part == "..") return {};
  std::vector<std::filesystem::path> out;
  // Extensions are appended in order of preference: "UI/Wood" tries "UI/Wood", then "UI/Wood.txt",
  // then "UI/Wood.json".
  for (const char* ext : {"", ".txt", ".json"}) out.push_back(Root() / (std::string(resourcePath) + ext));
  return out;
}

namespace {
std::optional<std::filesystem::path> Find(std::string_view resourcePath) {
  for (std::filesystem::path& p : ContentRoot::Candidates(resourcePath)) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as not found instead of throwing.
    if (std::filesystem::is_regular_file(p, ec)) return std::move(p);
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::filesystem::path> ContentRoot::Resolve(std::string_view resourcePath) {
  auto found = Find(resourcePath);
  if (g_readLog) g_readLog->lookups.push_back({std::string(resourcePath), found ? found->string() : std::string(), {}});
  return found;
}

std::vector<std::string> ContentRoot::List(std::string_view folder, bool recursive) {
  if (g_readLog) g_readLog->listings.emplace_back(folder, recursive);
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path base = Root() / folder;
  // The iterators name each entry as base/rest: the rest is put after the resource folder.
  const size_t cut = base.generic_string().size();
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  auto add = [&](const fs::directory_entry& e) {
    // Under a root of "/c", folder "UI" turns "/c/UI/Wood.txt" into "/Wood.txt" and then
    // "UI/Wood.txt"; directories end in "/".
    std::string rest = e.path().generic_string().substr(cut);
    out.push_back(prefix + (rest.front() == '/' ? rest.substr(1) : rest) + (e.is_directory(ec) ? "/" : ""));
  };
  if (recursive) {
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) add(*it);
  } else {
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) add(*it);
  }
  // Directory iteration has no set order, so sorting makes the result repeatable. A missing folder
  // gives an empty list.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> ContentRoot::ReadText(std::string_view resourcePath) {
  auto p = Resolve(resourcePath);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // Resolve has just added the last entry, so the bytes belong to this read. They are logged
  // before the UTF-8 byte order mark is removed, exactly as read.
  if (g_readLog) g_readLog->lookups.back().bytes = text;
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

}  // namespace islet
