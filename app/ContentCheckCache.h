#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace islet::app {

// The headless content check's verdict, remembered between runs so that `sim` does not check
// the same content again and again. What is kept (one small text file, replaced whole by a
// rename): the program's identity (the build ids of every loaded object), every resource the
// check looked up with the file it found, a hash of that file's bytes and its stat (device,
// inode, size, modification and change times), every folder it listed with a hash of the
// listing, and a hash of all of it. The list is the check's own reading (ContentRoot's read
// log), so nothing it depends on is left out. A pass is taken as given only when every line
// still holds; a failure is never kept. A file whose stat is the same holds without being read:
// its stat is kept only when the file had last changed two seconds before the check began, so
// that any later write (which moves its change time, whatever the modification time is set
// to) shows; a file with another stat holds when its bytes hash the same.

// $XDG_CACHE_HOME/islet/content-check (an absolute XDG_CACHE_HOME only), else
// ~/.cache/islet/content-check; nothing when neither variable helps.
std::optional<std::filesystem::path> CheckVerdictFile();

// A file's stat is kept for its bytes only when it last changed this long (nanoseconds) before
// the check began: a write made while the check ran, or since, then shows in the stat (its
// change time is later), however coarse the file system's clock.
constexpr int64_t kSettledNs = 2'000'000'000;

// CheckContent(out, true), unless `verdictFile` holds a pass for exactly this content and this
// program: then nothing is printed and the answer is true. A new pass is written there, with
// the stats of the files settled for `settledNs`. A verdict file that is missing, unreadable,
// damaged or cannot be written only means the check runs; it is never an error. Without a
// file the check always runs.
bool CheckHeadlessContentOnce(std::ostream& out, const std::optional<std::filesystem::path>& verdictFile,
                              int64_t settledNs = kSettledNs);

// Who runs: every object of the process (the program and its libraries), folded into
// `identity`; under node, the program's loader and module files. False when one of them cannot
// be told apart from a rebuilt one, and in a page, where nothing is remembered.
bool ProgramIdentity(uint64_t& identity);

// The whole file, read with as few calls as the system allows (a kept verdict is checked by
// reading every file the content check read, so each one's cost counts at every start);
// nothing when it cannot be opened or read.
std::optional<std::string> FileBytes(const std::string& path);

// Writes `text` beside `file`, then renames it over `file` (making its folder first), so that
// a reader sees the old file or the new one, never part of one. Any failure leaves the old
// file (or none) and is not reported.
void ReplaceFile(const std::filesystem::path& file, std::string_view text);

// A fast non-cryptographic 64-bit hash of `bytes` (not stable across versions of the program).
uint64_t Hash64(std::string_view bytes, uint64_t seed = 0);

}  // namespace islet::app
