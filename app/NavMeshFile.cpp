/*
 * Keeps one navigation scan in one file, laid out as magic text, program identity, key length,
 * key, layer size, layers and a closing hash. Keep writes that layout and Find rebuilds the same
 * header to compare, so both depend on Header staying the one description of it.
 */
#include "app/NavMeshFile.h"

#include <cstring>

#include "app/ContentCheckCache.h"

namespace islet::app {
namespace {

constexpr std::string_view kMagic = "islet nav mesh 1\n";

// Words are written in the machine's own byte order, and Find copies them back the same way.
void PutWord(std::string& out, uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

}  // namespace

NavMeshFile::NavMeshFile(std::filesystem::path file) : file_(std::move(file)) { known_ = ProgramIdentity(program_); }

// The part before the layers: what tells this program's file for `key` from any other.
std::string NavMeshFile::Header(std::string_view key, uint64_t size) const {
  std::string h(kMagic);
  PutWord(h, program_);
  PutWord(h, key.size());
  h += key;
  PutWord(h, size);
  return h;
}

std::optional<std::string> NavMeshFile::Find(std::string_view key) {
  if (!known_) return std::nullopt;
  auto kept = FileBytes(file_.string());
  constexpr size_t kWord = sizeof(uint64_t);
  const size_t headerSize = kMagic.size() + 3 * kWord + key.size();
  // Makes the subtractions below unable to wrap. With a 10-byte key the header is 17 + 24 + 10 =
  // 51 bytes, so 100 bytes of layers make a file of 159.
  if (!kept || kept->size() < headerSize + kWord) return std::nullopt;
  uint64_t size = 0, hash = 0;
  // The offset assumes a key of the asked length; under another key this reads unrelated bytes,
  // and the header comparison below rejects the file.
  std::memcpy(&size, kept->data() + headerSize - kWord, kWord);
  if (size != kept->size() - headerSize - kWord) return std::nullopt;
  const std::string_view whole(*kept);
  std::memcpy(&hash, whole.data() + whole.size() - kWord, kWord);
  if (whole.substr(0, headerSize) != Header(key, size) || hash != Hash64(whole.substr(0, whole.size() - kWord)))
    return std::nullopt;
  return kept->substr(headerSize, size);
}

void NavMeshFile::Keep(std::string_view key, std::string_view bytes) {
  if (!known_) return;
  std::string text = Header(key, bytes.size());
  text += bytes;
  // The hash is taken before its own word is appended, so it covers everything but itself.
  PutWord(text, Hash64(text));
  ReplaceFile(file_, text);
}

std::optional<std::filesystem::path> NavMeshFile::DefaultFile() {
  auto verdict = CheckVerdictFile();
  if (!verdict) return std::nullopt;
  return verdict->parent_path() / "nav-mesh";
}

}  // namespace islet::app
