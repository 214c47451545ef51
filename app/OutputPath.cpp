#include "app/OutputPath.h"

#include <sys/stat.h>

#include <optional>
#include <system_error>

#include "app/DataDir.h"
#include "engine/core/Format.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

// Far more hops than any sane chain of links; a loop ends here.
constexpr int kMaxLinkHops = 40;

// The absolute path `p` names once every link on the way is followed, the last component's
// too even when its target does not exist yet (that is where a write would create a file).
fs::path Resolve(fs::path p) {
  std::error_code ec;
  p = fs::absolute(p, ec);
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
    if (ec) parent = p.parent_path().lexically_normal();
    p = p.filename().empty() ? parent : parent / p.filename();
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p.lexically_normal();
}

// Names the program itself keeps in a data folder: the store and its side files (log, index,
// lock, the copies set aside) and the analytics log with its older parts.
bool IsDataFileName(const std::string& name) {
  return name.rfind("prefs.db", 0) == 0 || name.rfind("analytics.jsonl", 0) == 0;
}

std::optional<std::pair<dev_t, ino_t>> Inode(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return std::nullopt;
  return std::make_pair(st.st_dev, st.st_ino);
}

}  // namespace

std::string OverSaveProblem(const std::string& option, const fs::path& output, const std::vector<fs::path>& dataDirs) {
  fs::path resolved = Resolve(output);
  auto outputInode = Inode(resolved);
  auto refuse = [&](const fs::path& victim) {
    return option + " " + EscapeForTerminal(output.string()) + " would overwrite " +
           EscapeForTerminal(victim.string()) + " of the save; write it somewhere else";
  };
  for (const fs::path& dir : dataDirs) {
    std::error_code ec;
    fs::path folder = Resolve(dir);
    if (resolved == folder) return refuse(dir);
    if (resolved.parent_path() == folder && IsDataFileName(resolved.filename().string()))
      return refuse(dir / resolved.filename());
    // Another name of one of the folder's files (a hard link, a bind mount).
    if (!outputInode) continue;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (IsDataFileName(it->path().filename().string()) && Inode(it->path()) == outputInode)
        return refuse(dir / it->path().filename());
  }
  return "";
}

std::vector<fs::path> GuardedDataDirs(const fs::path& dataDir) {
  std::vector<fs::path> dirs{dataDir};
  std::string error;
  if (auto own = ResolveDataDir(std::nullopt, false, error); own && Resolve(*own) != Resolve(dataDir))
    dirs.push_back(*own);
  return dirs;
}

}  // namespace islet::app
