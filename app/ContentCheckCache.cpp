#include "app/ContentCheckCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <elf.h>
#include <link.h>
#endif

#include "app/ContentCheck.h"
#include "engine/assets/ContentRoot.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "islet content check 4 headless\n";

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
}

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// What tells one state of a file from another without reading it: device, inode, size and
// the modification and change times; nothing when it cannot be stat'ed.
std::optional<std::string> StatOf(const std::string& path, int64_t* changedNs = nullptr) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  const int64_t changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  if (changedNs) *changedNs = changed;
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(changed);
}

// Folds a file's stat into the hash: how a program file without a build id is told apart from
// a rebuilt one. False when it has none.
bool AddFileIdentity(const std::string& file, uint64_t& h) {
  std::optional<std::string> stat = StatOf(file);
  if (stat) h = Hash64(*stat, h);
  return stat.has_value();
}

#ifndef __EMSCRIPTEN__
// Folds the GNU build id of one loaded object into the hash; an object without one is taken by
// its file's stat (AddFileIdentity). False when neither is known.
bool AddObject(const dl_phdr_info& info, uint64_t& h) {
  bool found = false;
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info.dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const char* p = reinterpret_cast<const char*>(info.dlpi_addr + ph.p_vaddr);
    const char* end = p + ph.p_memsz;
    while (static_cast<size_t>(end - p) >= sizeof(ElfW(Nhdr))) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const char* name = p + sizeof note;
      const char* desc = name + ((note.n_namesz + 3) & ~3u);
      const char* next = desc + ((note.n_descsz + 3) & ~3u);
      if (next > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        h = Hash64({desc, note.n_descsz}, h);
        found = true;
      }
      p = next;
    }
  }
  const char* file = info.dlpi_name && *info.dlpi_name ? info.dlpi_name : "/proc/self/exe";
  h = Hash64(file, h);
  return found || AddFileIdentity(file, h);
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The files the running program is made of, one a line, where node runs it: its loader and its
// module. Empty in a page, which keeps nothing from run to run.
EM_JS(char*, ProgramFilesOnNode, (), {
  if (typeof ENVIRONMENT_IS_NODE === 'undefined' || !ENVIRONMENT_IS_NODE || typeof __filename !== 'string' ||
      typeof wasmBinaryFile !== 'string')
    return 0;
  return allocateUTF8(require('path').resolve(__filename) + '\n' + require('path').resolve(wasmBinaryFile));
});
#endif

bool ProgramIdentity(uint64_t& identity) {
#ifdef __EMSCRIPTEN__
  // A module has no build id: under node it is known by its two files' identities, as an
  // object without one is natively.
  static const std::optional<uint64_t> known = []() -> std::optional<uint64_t> {
    char* list = ProgramFilesOnNode();
    if (!list) return std::nullopt;
    std::string files(list);
    std::free(list);
    uint64_t h = 0;
    std::istringstream lines(files);
    for (std::string file; std::getline(lines, file);) {
      h = Hash64(file, h);
      if (file.empty() || !AddFileIdentity(file, h)) return std::nullopt;
    }
    return h;
  }();
  if (known) identity = *known;
  return known.has_value();
#else
  struct Walk {
    uint64_t h = 0;
    bool known = true;
  };
  static const Walk walk = [] {
    Walk w;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
          auto& w = *static_cast<Walk*>(data);
          w.known = AddObject(*info, w.h) && w.known;
          return 0;
        },
        &w);
    return w;
  }();
  identity = walk.h;
  return walk.known;
#endif
}

std::optional<std::string> FileBytes(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size) + 1);
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return n == 0 ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
}

namespace {

std::string LookupLine(const std::string& resource, const std::string& file, const std::string& hash,
                       const std::string& stat, const std::string& folder) {
  return "look\t" + resource + "\t" + file + "\t" + hash + "\t" + stat + "\t" + folder + "\n";
}

// The hash of each file read so far, by its path: several resources may name one file.
using FileHashes = std::map<std::string, std::string>;

std::optional<std::string> HashNow(const std::string& path, FileHashes& hashes) {
  auto known = hashes.find(path);
  if (known == hashes.end()) {
    auto bytes = FileBytes(path);
    if (!bytes) return std::nullopt;
    known = hashes.emplace(path, Hex(Hash64(*bytes))).first;
  }
  return known->second;
}

// The stat of `path` when it last changed `settledNs` before `checkStartNs` (wall clock), else
// "-".
std::string SettledStat(const std::string& path, int64_t checkStartNs, int64_t settledNs) {
  int64_t changed = 0;
  std::optional<std::string> stat = StatOf(path, &changed);
  return stat && changed <= checkStartNs - settledNs ? *stat : "-";
}

// The stat of the folder that a resource's candidates lie in, when every candidate before its
// `file` is absent (not even a link) and the folder has settled; else "-". While the folder's
// stat stays the same no entry of it comes or goes, so the resource still resolves to `file`
// when that file is still there.
std::string ResolutionStat(const std::string& resource, const std::string& file, int64_t checkStartNs,
                           int64_t settledNs) {
  for (const fs::path& candidate : ContentRoot::Candidates(resource)) {
    if (candidate.string() == file) return SettledStat(candidate.parent_path().string(), checkStartNs, settledNs);
    struct stat st {};
    if (::lstat(candidate.c_str(), &st) == 0 || errno != ENOENT) return "-";
  }
  return "-";
}

// The line of a looked-up resource for a new verdict: the file it resolved to (or none), the
// hash of the bytes the check read (of the bytes now when it only looked the file up), the
// file's settled stat and its folder's (ResolutionStat). Nothing when the file cannot be read.
std::optional<std::string> NewLookupLine(const std::string& resource, const std::string& file, const std::string* bytes,
                                         int64_t checkStartNs, int64_t settledNs, FileHashes& hashes) {
  if (file.empty()) return LookupLine(resource, "", "-", "-", "-");
  std::optional<std::string> hash = bytes ? Hex(Hash64(*bytes)) : HashNow(file, hashes);
  if (!hash) return std::nullopt;
  return LookupLine(resource, file, *hash, SettledStat(file, checkStartNs, settledNs),
                    ResolutionStat(resource, file, checkStartNs, settledNs));
}

// Whether `path` has the stat `kept` now (never when `kept` is "-"). `memo` remembers each
// path's answer: several lines may name one file or folder.
bool SameStat(std::string_view path, std::string_view kept, std::map<std::string, bool, std::less<>>& memo) {
  if (kept == "-") return false;
  auto known = memo.find(path);
  if (known == memo.end()) {
    std::string p(path);
    known = memo.emplace(p, StatOf(p) == kept).first;
  }
  return known->second;
}

// The folder a file's path names it in, as its parent_path() is for the content's absolute,
// plain paths, without building a path to take it apart.
std::string_view FolderOf(std::string_view file) {
  size_t slash = file.rfind('/');
  if (slash == std::string_view::npos) return {};
  return slash == 0 ? file.substr(0, 1) : file.substr(0, slash);
}

// Whether a kept lookup line (resource, file, hash, stat, folder stat) holds now: the resource
// resolves to the same file (or still to none), known without resolving it again while the
// folder's stat is the same, and the file has the same stat or, failing that, the same bytes.
bool LookupHolds(const std::vector<std::string_view>& f, FileHashes& hashes,
                 std::map<std::string, bool, std::less<>>& sameStat) {
  const std::string_view path = f[2];
  const bool fileSame = !path.empty() && SameStat(path, f[4], sameStat);
  if (fileSame && SameStat(FolderOf(path), f[5], sameStat)) return true;
  auto file = ContentRoot::Resolve(f[1]);
  if (!file) return path.empty();
  if (file->string() != path) return false;
  return fileSame || HashNow(std::string(path), hashes) == f[3];
}

std::string ListingHash(const std::vector<std::string>& entries) {
  uint64_t h = 0;
  for (const std::string& entry : entries) h = Hash64(entry + "\n", h);
  return Hex(h);
}

// The line of a listed folder for a new verdict: the hash of its listing, then each folder the
// listing read (the folder, and every folder below it when recursive) with its settled stat.
// While those stats are the same no entry of them came or went. The stats are left out when one
// has not settled or an entry is a link (whose target may change under an unchanged folder).
std::string NewListingLine(const std::string& folder, bool recursive, int64_t checkStartNs, int64_t settledNs) {
  const std::vector<std::string> entries = ContentRoot::List(folder, recursive);
  const std::string head = "list\t" + folder + "\t" + (recursive ? "all" : "one") + "\t" + ListingHash(entries);
  std::vector<fs::path> folders{ContentRoot::Get() / folder};
  if (recursive)
    for (const std::string& e : entries)
      if (e.ends_with('/')) folders.push_back(ContentRoot::Get() / e.substr(0, e.size() - 1));
  std::string stats;
  for (const fs::path& dir : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_symlink(ec)) return head + "\n";
    const std::string stat = SettledStat(dir.string(), checkStartNs, settledNs);
    if (ec || stat == "-") return head + "\n";
    stats += "\t" + dir.string() + "\t" + stat;
  }
  return head + stats + "\n";
}

// Whether a kept listing line holds now: every folder it names has the same stat, or else the
// listing hashes the same.
bool ListingHolds(const std::vector<std::string_view>& f, std::map<std::string, bool, std::less<>>& sameStat) {
  bool same = f.size() > 4;
  for (size_t i = 4; same && i + 1 < f.size(); i += 2) same = SameStat(f[i], f[i + 1], sameStat);
  return same || ListingHash(ContentRoot::List(std::string(f[1]), f[2] == "all")) == f[3];
}

// The whole verdict for what `reads` names: each file as the check read it (as it stands now
// when the check only looked it up), and its stat where that can stand for its bytes. Nothing when a resource gave two answers during the
// check, a file cannot be read or a name cannot be written on a line of its own.
std::optional<std::string> Verdict(uint64_t program, const ContentRoot::ReadLog& reads, int64_t checkStartNs,
                                   int64_t settledNs) {
  auto plain = [](const std::string& s) { return s.find_first_of("\t\n") == std::string::npos; };
  std::map<std::string, const ContentRoot::Lookup*> looked;  // sorted, once each, read bytes first
  for (const ContentRoot::Lookup& l : reads.lookups) {
    auto [it, fresh] = looked.emplace(l.resource, &l);
    if (fresh) continue;
    if (it->second->file != l.file || (it->second->bytes && l.bytes && *it->second->bytes != *l.bytes)) return std::nullopt;
    if (!it->second->bytes) it->second = &l;
  }
  FileHashes hashes;
  std::map<std::pair<std::string, bool>, bool> listed;
  for (const auto& l : reads.listings) listed.emplace(l, true);
  const std::string root = ContentRoot::Get().string();
  if (!plain(root)) return std::nullopt;
  std::string text(kHeader);
  text += "program\t" + Hex(program) + "\n";
  text += "root\t" + root + "\n";
  for (const auto& [resource, l] : looked) {
    if (!plain(resource) || !plain(l->file)) return std::nullopt;
    std::optional<std::string> line =
        NewLookupLine(resource, l->file, l->bytes ? &*l->bytes : nullptr, checkStartNs, settledNs, hashes);
    if (!line) return std::nullopt;
    text += *line;
  }
  for (const auto& [folder, unused] : listed) {
    if (!plain(folder.first)) return std::nullopt;
    text += NewListingLine(folder.first, folder.second, checkStartNs, settledNs);
  }
  return text + "sum\t" + Hex(Hash64(text)) + "\n";
}

// True when the kept verdict is whole (its own hash holds), is this program's, and every
// resource and folder it names is as it was.
bool StillHolds(const fs::path& verdictFile, uint64_t program) {
  auto kept = FileBytes(verdictFile.string());
  if (!kept || !kept->starts_with(kHeader)) return false;
  size_t sumAt = kept->rfind("sum\t");
  if (sumAt == std::string::npos || kept->substr(sumAt) != "sum\t" + Hex(Hash64(kept->substr(0, sumAt))) + "\n")
    return false;
  const std::string_view body = std::string_view(*kept).substr(kHeader.size(), sumAt - kHeader.size());
  bool any = false;
  FileHashes hashes;
  std::map<std::string, bool, std::less<>> sameStat;
  std::vector<std::string_view> f;
  for (size_t start = 0; start < body.size();) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view line = body.substr(start, end - start);
    start = end + 1;
    f.clear();
    for (size_t at = 0;;) {
      size_t tab = line.find('\t', at);
      f.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
      if (tab == std::string_view::npos) break;
      at = tab + 1;
    }
    std::optional<std::string> now;
    if (f[0] == "program" && f.size() == 2) {
      now = "program\t" + Hex(program) + "\n";
    } else if (f[0] == "root" && f.size() == 2) {
      now = "root\t" + ContentRoot::Get().string() + "\n";
    } else if (f[0] == "look" && f.size() == 6) {
      if (!LookupHolds(f, hashes, sameStat)) return false;
      any = true;
      continue;
    } else if (f[0] == "list" && f.size() >= 4 && f.size() % 2 == 0 && (f[2] == "all" || f[2] == "one")) {
      if (!ListingHolds(f, sameStat)) return false;
      continue;
    }
    if (!now || *now != std::string(line) + "\n") return false;
  }
  return any;
}

}  // namespace

void ReplaceFile(const fs::path& file, std::string_view text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".";
  temp += std::to_string(getpid());
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) {
      fs::rename(temp, file, ec);
      if (!ec) return;
    }
  }
  fs::remove(temp, ec);
}

uint64_t Hash64(std::string_view bytes, uint64_t seed) {
  constexpr uint64_t k1 = 0x87c37b91114253d5ULL, k2 = 0x4cf5ad432745937fULL;
  uint64_t h = seed ^ (bytes.size() * k1);
  size_t i = 0;
  auto word = [&](uint64_t w) {
    w *= k1;
    w = (w << 31) | (w >> 33);
    w *= k2;
    h ^= w;
    h = ((h << 27) | (h >> 37)) * 5 + 0x52dce729;
  };
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    word(w);
  }
  if (i < bytes.size()) {
    uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, bytes.size() - i);
    word(w);
  }
  return Mix(h);
}

std::optional<fs::path> CheckVerdictFile() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "islet" / "content-check";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "islet" / "content-check";
  return std::nullopt;
}

bool CheckHeadlessContentOnce(std::ostream& out, const std::optional<fs::path>& verdictFile, int64_t settledNs) {
  uint64_t program = 0;
  const bool remember = verdictFile && ProgramIdentity(program);
  if (remember && StillHolds(*verdictFile, program)) return true;
  timespec start {};
  clock_gettime(CLOCK_REALTIME, &start);
  ContentRoot::ReadLog reads;
  ContentRoot::SetReadLog(&reads);
  bool ok = CheckContent(out, true);
  ContentRoot::SetReadLog(nullptr);
  if (ok && remember) {
    const int64_t startNs = static_cast<int64_t>(start.tv_sec) * 1'000'000'000 + start.tv_nsec;
    if (auto text = Verdict(program, reads, startNs, settledNs)) ReplaceFile(*verdictFile, *text);
  }
  return ok;
}

}  // namespace islet::app
