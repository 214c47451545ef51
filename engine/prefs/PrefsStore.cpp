#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace islet {
namespace {

// Marks our databases ("ISLT"), so another program's SQLite file is not taken for a store.
constexpr int kApplicationId = 0x49534C54;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, i INTEGER, f REAL, "
    "s TEXT) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, i, f, s) VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key) DO UPDATE SET "
    "kind = excluded.kind, i = excluded.i, f = excluded.f, s = excluded.s";

#ifdef __EMSCRIPTEN__
// In the browser the files live in memory and are copied whole into IndexedDB after a commit:
// with a rollback journal the database file alone is the complete store between transactions,
// where a log would have to be copied beside it and needs shared memory the browser lacks.
// The program holds its store alone (the page through a Web Lock), so the connection keeps its
// lock and its journal open, and a commit empties the journal instead of deleting it: a commit
// is then a few writes, where each one used to create, stat and delete the journal file.
constexpr const char* kJournalMode = "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = TRUNCATE";
#else
// WAL: a commit is one append to the log, and a kill never tears the database file.
constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
#endif

// The key of the row the open writes and removes again: a blob, which never equals the text
// keys the store binds.
constexpr const char* kProbeKey = "x'70726F6265'";

std::function<void()>& CommitListener() {
  static std::function<void()> listener;
  return listener;
}

void (*g_writeHook)(uint64_t) = nullptr;
bool g_syncToDisk = true;
uint64_t g_writeCount = 0;

// Every change that reaches the database passes here first.
void BeforeWrite() {
  ++g_writeCount;
  if (g_writeHook) g_writeHook(g_writeCount);
}

// "file:" URI of a path, every byte but the unreserved ones and '/' percent-encoded, so that no
// character of the path is read as part of the URI's syntax.
std::string FileUri(const std::filesystem::path& file) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

// SQLite's message for the latest failure, with the system's reason when there is one: "disk
// I/O error" alone does not tell a full disk from a file-size limit.
std::string ErrorText(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  int err = sqlite3_system_errno(db);
  if (err == EFBIG) return text + " (the file would pass the file-size limit)";
  if (err != 0 && (sqlite3_errcode(db) & 0xff) == SQLITE_IOERR) return text + " (" + std::strerror(err) + ")";
  return text;
}

bool IsNotAStore(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

std::string TimeSuffix() {
  std::time_t t = static_cast<std::time_t>(WallClock::NowMs() / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames `file` and its log files to "<name>.unreadable-<time>[-n]<log suffix>". Returns
// the new name of the database file, or nothing when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::string base = file.string() + ".unreadable-" + TimeSuffix();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return std::nullopt;
  for (const char* log : {"-wal", "-shm"}) {
    fs::path side = file.string() + log;
    if (fs::exists(side, ec)) fs::rename(side, target + log, ec);
  }
  return fs::path(target);
}

// Reads a big-endian 32-bit word.
uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The running checksum of SQLite's write-ahead log over `n` bytes (a multiple of 8), its words
// read in the byte order the log's magic number gives.
void LogChecksum(const unsigned char* p, size_t n, bool bigEndian, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint32_t a, b;
    if (bigEndian) {
      a = Be32(p + i);
      b = Be32(p + i + 4);
    } else {
      a = uint32_t{p[i]} | (uint32_t{p[i + 1]} << 8) | (uint32_t{p[i + 2]} << 16) | (uint32_t{p[i + 3]} << 24);
      b = uint32_t{p[i + 4]} | (uint32_t{p[i + 5]} << 8) | (uint32_t{p[i + 6]} << 16) | (uint32_t{p[i + 7]} << 24);
    }
    s0 += a + s1;
    s1 += b + s0;
  }
}

// What is wrong with the log beside `file`, or nothing. SQLite reads a log only up to its
// first frame that fails its checksum and drops the rest without a word; frames of an earlier
// round of the log (other salts) are dropped by design and are no fault, but a damaged header
// or a damaged frame of the current round loses changes that were committed.
std::optional<std::string> LogProblem(const std::filesystem::path& file) {
  constexpr size_t kHeader = 32, kFrameHeader = 24;
  std::ifstream in(file.string() + "-wal", std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (log.size() < kHeader) return std::nullopt;  // never written past its start: no changes in it
  uint32_t magic = Be32(log.data());
  uint32_t pageSize = Be32(log.data() + 8);
  bool pageSizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  if ((magic & 0xFFFFFFFE) != 0x377F0682 || !pageSizeOk) return "its header is not a log's";
  bool bigEndian = magic & 1;
  uint32_t s0 = 0, s1 = 0;
  LogChecksum(log.data(), 24, bigEndian, s0, s1);
  size_t frameSize = kFrameHeader + pageSize;
  size_t frames = (log.size() - kHeader) / frameSize;
  if (s0 != Be32(log.data() + 24) || s1 != Be32(log.data() + 28))
    return frames > 0 ? std::optional<std::string>("its header is damaged") : std::nullopt;
  for (size_t i = 0; i < frames; ++i) {
    const unsigned char* f = log.data() + kHeader + i * frameSize;
    if (Be32(f + 8) != Be32(log.data() + 16) || Be32(f + 12) != Be32(log.data() + 20)) break;  // an earlier round
    LogChecksum(f, 8, bigEndian, s0, s1);
    LogChecksum(f + kFrameHeader, pageSize, bigEndian, s0, s1);
    if (s0 != Be32(f + 16) || s1 != Be32(f + 20))
      return "frame " + std::to_string(i + 1) + " of " + std::to_string(frames) + " is damaged";
  }
  return std::nullopt;
}

// Opens `path` with `flags` when it is a regular file (or is created as one); -1 with `why`
// set otherwise. Never blocks: a FIFO or device in its place is refused, not waited on.
int OpenRegular(const std::filesystem::path& path, int flags, std::string& why) {
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    why = "cannot open " + path.string() + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = path.string() + " is not a regular file";
    return -1;
  }
  return fd;
}

// The process id the holder of `file` wrote beside it, for the refusal's message.
std::string Holder(const std::filesystem::path& file) {
  std::string why;
  int fd = OpenRegular(file.string() + ".lock", O_RDONLY | O_CLOEXEC | O_NONBLOCK, why);
  char pid[32] = {};
  ssize_t n = fd >= 0 ? pread(fd, pid, sizeof pid - 1, 0) : -1;
  if (fd >= 0) ::close(fd);
  std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : "unknown";
  while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
  return holder;
}

}  // namespace

// A prepared statement, finalised with its owner.
struct PrefsStore::Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
  // Runs it to completion with the bindings already made; resets it for the next use.
  int Run() {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
  }
};

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() { Close(); }

PrefsOpenResult PrefsStore::Open(const std::filesystem::path& file, PrefsOpenMode mode) {
  namespace fs = std::filesystem;
  Close();
  file_ = file;
  readOnly_ = mode == PrefsOpenMode::ReadOnly;
  lastError_.clear();
  failing_ = false;
  lost_ = false;
  checkpointWanted_ = false;
  fault_.clear();
  // The caller reports it, once: the store is not used.
  auto unreadable = [&](std::string why) {
    lastError_ = std::move(why);
    Unlock();
    return PrefsOpenResult::Unreadable;
  };
  std::error_code ec;
  fs::file_status status = fs::status(file, ec);
  bool existed = fs::exists(status);
  if (ec && ec != std::errc::no_such_file_or_directory)
    return unreadable("cannot open " + file.string() + ": " + ec.message());
  if (existed && !fs::is_regular_file(status))
    return unreadable(file.string() + " is not a file that can hold a store");
  // A link to nowhere is a mistake to report, not a place to create a store at.
  if (!existed && fs::is_symlink(fs::symlink_status(file, ec)))
    return unreadable(file.string() + " is a link to " + fs::read_symlink(file, ec).string() + ", which does not exist");
  if (!existed && readOnly_) return PrefsOpenResult::Missing;
  // SQLite would wait for ever on a FIFO in the place of its log or index.
  for (const char* side : {"-wal", "-shm"}) {
    fs::path p = file.string() + side;
    fs::file_status st = fs::status(p, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) return unreadable(p.string() + " is not a regular file");
  }
  if (!existed && file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  switch (Lock(file, mode)) {
    case LockResult::Ok: break;
    case LockResult::Busy: return PrefsOpenResult::Busy;
    case LockResult::Failed: return unreadable(lastError_);
  }

  std::string why;
  if (!readOnly_) KeepUnmatchedLog(file);
  // An empty file holds no game: one found where a store was is set aside and said, never
  // taken silently for a new game.
  bool empty = existed && !readOnly_ && fs::file_size(file, ec) == 0 && !ec;
  AttachResult res = empty ? AttachResult::NotAStore : Attach(file, mode, why);
  if (empty) why = "the file is empty";
  if (res == AttachResult::Ok) return existed ? PrefsOpenResult::Opened : PrefsOpenResult::Created;
  if (!existed && !readOnly_) {
    // What the failed attempt made is empty: it goes, so that no store seems to be there.
    if (fs::file_size(file, ec) == 0 && !ec) fs::remove(file, ec);
    for (const char* side : {"-wal", "-shm"}) fs::remove(file.string() + side, ec);
  }
  if (res == AttachResult::Failed || !existed || readOnly_) {
    // An existing store that cannot be written stays as it is: nothing replaces it.
    return unreadable((existed && !readOnly_ ? "cannot write the store " : "cannot open ") + file.string() + ": " +
                      why);
  }
  auto aside = MoveAside(file);
  if (!aside)
    return unreadable(file.string() + " is not a readable store (" + why + ") and cannot be moved aside");
  Log::Error("PrefsStore: " + file.string() + " is not a readable store (" + why + "); kept as " + aside->string() +
             ", starting with an empty store");
  lastError_ = file.string() + " was not a readable store; kept as " + aside->string();
  why.clear();
  Unlock();  // the lock went with the file set aside
  if (Lock(file, mode) != LockResult::Ok) return unreadable(lastError_);
  if (Attach(file, mode, why) != AttachResult::Ok) return unreadable("cannot create " + file.string() + ": " + why);
  return PrefsOpenResult::Replaced;
}

void PrefsStore::KeepUnmatchedLog(const std::filesystem::path& file) {
  auto problem = LogProblem(file);
  if (!problem) return;
  std::error_code ec;
  std::filesystem::path copy = file.string() + "-wal.unmatched-" + TimeSuffix();
  std::filesystem::copy_file(file.string() + "-wal", copy, ec);
  Log::Error("PrefsStore: the log beside " + file.string() + " does not match it (" + *problem +
             "); the changes in it from there on are lost" + (ec ? "" : ", the log is kept as " + copy.string()));
}

PrefsStore::LockResult PrefsStore::Lock(const std::filesystem::path& file, PrefsOpenMode mode) {
  bool ro = mode == PrefsOpenMode::ReadOnly;
  // The lock is on the database file itself, so that no file can be removed to get past it.
  // Non-blocking: a special file put in the store's place never stalls the open.
  lockFd_ = OpenRegular(file, (ro ? O_RDONLY : O_RDWR | O_CREAT) | O_CLOEXEC | O_NONBLOCK, lastError_);
  if (lockFd_ < 0) return LockResult::Failed;
  if (flock(lockFd_, (ro ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    int err = errno;
    Unlock();
    if (err != EWOULDBLOCK) {
      lastError_ = "cannot lock " + file.string() + ": " + std::strerror(err);
      return LockResult::Failed;
    }
    lastError_ = file.parent_path().string() + " is in use by another islet program (pid " + Holder(file) + ")";
    return LockResult::Busy;
  }
  if (!ro) {
    // Only a courtesy for the message of the program refused: the lock itself is what counts,
    // and a disk too full for these bytes is reported by the store's own writes.
    std::string why;
    int fd = OpenRegular(file.string() + ".lock", O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, why);
    if (fd < 0) {
      Unlock();
      lastError_ = why;
      return LockResult::Failed;
    }
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) [[maybe_unused]] ssize_t n = pwrite(fd, pid.data(), pid.size(), 0);
    ::close(fd);
  }
  return LockResult::Ok;
}

void PrefsStore::Unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the lock
  lockFd_ = -1;
}

PrefsStore::AttachResult PrefsStore::Attach(const std::filesystem::path& file, PrefsOpenMode mode, std::string& why) {
  bool ro = mode == PrefsOpenMode::ReadOnly;
  int rc;
  if (ro) {
    // Without a log left behind, nothing but the database file holds data: it is read as
    // immutable, so that no -wal or -shm file is made. A log left by a killed writer is read
    // with the files that writer left.
    std::error_code ec;
    bool log = std::filesystem::exists(file.string() + "-wal", ec);
    std::string uri = FileUri(file) + (log ? "?mode=ro" : "?mode=ro&immutable=1");
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  auto fail = [&](int code) {
    why = db_ ? ErrorText(db_) : sqlite3_errstr(code);
    ReleaseDb();
    return IsNotAStore(code) ? AttachResult::NotAStore : AttachResult::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  if (CommitListener()) {
    sqlite3_commit_hook(db_, [](void*) {
      CommitListener()();
      return 0;
    }, nullptr);
  }

  // A damaged file fails here (or in the cache read below).
  Statement check;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check.stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
  sqlite3_reset(check.stmt);  // ends its read transaction
  if (verdict != "ok") {
    why = "damaged: " + verdict;
    ReleaseDb();
    return AttachResult::NotAStore;
  }

  // Ours, or empty (a new file, or one another program left without any table).
  Statement probe;
  rc = sqlite3_prepare_v2(db_,
                          "SELECT (SELECT application_id FROM pragma_application_id), "
                          "(SELECT count(*) FROM sqlite_schema), "
                          "(SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN ('key','kind','i','f','s'))",
                          -1, &probe.stmt, nullptr);
  if (rc != SQLITE_OK || (rc = sqlite3_step(probe.stmt)) != SQLITE_ROW) return fail(rc);
  int appId = sqlite3_column_int(probe.stmt, 0);
  int objects = sqlite3_column_int(probe.stmt, 1);
  int columns = sqlite3_column_int(probe.stmt, 2);
  sqlite3_reset(probe.stmt);
  bool empty = objects == 0;
  if (!empty && (appId != kApplicationId || columns != 5)) {
    why = "not a preferences database";
    ReleaseDb();
    return AttachResult::NotAStore;
  }

  if (!ro) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
      why = "the file may only be read";
      ReleaseDb();
      return AttachResult::Failed;
    }
    // Without syncs from the start: a new store's switch to its journal mode syncs too.
    if (!g_syncToDisk && !Exec("PRAGMA synchronous = OFF")) return fail(sqlite3_errcode(db_));
    if (!Exec(kJournalMode) || !Exec(g_syncToDisk ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF"))
      return fail(sqlite3_errcode(db_));
    // The first transaction proves the store takes writes (a row written, read back and
    // removed, committed to the disk), so that a store that cannot keep a game is known before
    // one is played. A new store's table is made in the same transaction.
    BeforeWrite();
    std::string first = "BEGIN IMMEDIATE; ";
    if (empty)
      first += std::string(kCreateTable) + "; PRAGMA application_id = " + std::to_string(kApplicationId) + "; ";
    first += std::string("INSERT OR REPLACE INTO prefs(key, kind, i) VALUES(") + kProbeKey + ", 'probe', 1)";
    if (!Exec(first.c_str()) || ProbeValue() != 1 || !Exec((std::string("DELETE FROM prefs WHERE key = ") + kProbeKey).c_str()) ||
        !Exec("COMMIT")) {
      why = sqlite3_errcode(db_) == SQLITE_OK ? "a value written to it does not read back" : ErrorText(db_);
      int code = sqlite3_errcode(db_);
      if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
      ReleaseDb();
      return IsNotAStore(code) ? AttachResult::NotAStore : AttachResult::Failed;
    }
    lastCheckpoint_ = std::chrono::steady_clock::now();
    upsert_ = std::make_unique<Statement>();
    erase_ = std::make_unique<Statement>();
    eraseAll_ = std::make_unique<Statement>();
    begin_ = std::make_unique<Statement>();
    commit_ = std::make_unique<Statement>();
    rollback_ = std::make_unique<Statement>();
    auto prepare = [&](const char* sql, Statement& st) {
      return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st.stmt, nullptr);
    };
    if ((rc = prepare(kUpsert, *upsert_)) || (rc = prepare("DELETE FROM prefs WHERE key = ?1", *erase_)) ||
        (rc = prepare("DELETE FROM prefs", *eraseAll_)) || (rc = prepare("BEGIN IMMEDIATE", *begin_)) ||
        (rc = prepare("COMMIT", *commit_)) || (rc = prepare("ROLLBACK", *rollback_)))
      return fail(rc);
  }
  if (empty) return AttachResult::Ok;

  Statement all;
  rc = sqlite3_prepare_v2(db_, "SELECT key, kind, i, f, s FROM prefs", -1, &all.stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
    auto text = [&](int col) {
      const unsigned char* p = sqlite3_column_text(all.stmt, col);
      return std::string(p ? reinterpret_cast<const char*>(p) : "", sqlite3_column_bytes(all.stmt, col));
    };
    std::string key = text(0), kind = text(1);
    if (kind == "int") {
      sqlite3_int64 v = sqlite3_column_int64(all.stmt, 2);
      if (v < INT32_MIN || v > INT32_MAX) {
        Log::Warning("PrefsStore: " + key + " holds an integer out of range; ignored");
        continue;
      }
      cache_[key] = static_cast<int32_t>(v);
    } else if (kind == "float") {
      // SQLite keeps NaN as NULL.
      bool null = sqlite3_column_type(all.stmt, 3) == SQLITE_NULL;
      cache_[key] = null ? std::nanf("") : static_cast<float>(sqlite3_column_double(all.stmt, 3));
    } else if (kind == "string") {
      cache_[key] = text(4);
    } else {
      Log::Warning("PrefsStore: " + key + " has an unknown kind '" + kind + "'; ignored");
    }
  }
  if (rc != SQLITE_DONE) {
    cache_.clear();
    return fail(rc);
  }
  return AttachResult::Ok;
}

void PrefsStore::Close() {
  if (db_) {
    while (batchDepth_ > 0) EndBatch();
    if (!RetryPending())
      Log::Error("PrefsStore: " + std::to_string(pending_.size()) + " change(s) could not be written to " +
                 file_.string());
  }
  ReleaseDb();
  Unlock();
  cache_.clear();
  pending_.clear();
  batchKeys_.clear();
  batchDepth_ = 0;
}

void PrefsStore::ReleaseDb() {
  upsert_.reset();
  erase_.reset();
  eraseAll_.reset();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

const PrefsValue* PrefsStore::Find(const std::string& key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

bool PrefsStore::Set(const std::string& key, PrefsValue value) {
  cache_[key] = std::move(value);
  return WriteThrough(key);
}

bool PrefsStore::Delete(const std::string& key) {
  if (cache_.erase(key) == 0 && !pending_.count(key)) return true;
  return WriteThrough(key);
}

bool PrefsStore::DeleteAll() {
  for (auto& [key, value] : cache_) pending_.insert(key);
  cache_.clear();
  if (db_ && !readOnly_ && batchDepth_ == 0) BeforeWrite();
  if (!db_ || readOnly_ || !BeginIfBatched() || eraseAll_->Run() != SQLITE_DONE) {
    ReportWriteFailure("erase " + file_.string() + (db_ ? ": " + ErrorText(db_) : ""));
    return false;
  }
  if (batchDepth_ == 0) Recovered();
  if (batchDepth_ > 0) batchKeys_.insert(pending_.begin(), pending_.end());
  pending_.clear();
  return true;
}

bool PrefsStore::Flush() {
  bool ok = RetryPending();
  if (db_ && !readOnly_ && batchDepth_ > 0) checkpointWanted_ = true;  // once the batch commits
  if (db_ && !readOnly_ && batchDepth_ == 0 && !Checkpoint()) ok = false;
  return ok && !lost_;
}

bool PrefsStore::Checkpoint() {
  checkpointWanted_ = false;
  lastCheckpoint_ = std::chrono::steady_clock::now();
  if (!StillInPlace()) return false;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
    ReportWriteFailure("flush " + file_.string() + ": " + ErrorText(db_));
    return false;
  }
  return true;
}

void PrefsStore::Maintain() {
  if (checkpointWanted_ || std::chrono::steady_clock::now() - lastCheckpoint_ >= kCheckpointInterval) Checkpoint();
}

bool PrefsStore::StillInPlace() {
  if (lost_) return false;
  struct stat held {}, there {};
  if (lockFd_ < 0 || fstat(lockFd_, &held) != 0) return true;  // nothing to compare with
  if (::stat(file_.c_str(), &there) == 0 && there.st_dev == held.st_dev && there.st_ino == held.st_ino) return true;
  lost_ = true;
  fault_ = file_.string() + " is gone (its folder was removed or it was moved): the progress from now on cannot be kept";
  Log::Error("PrefsStore: " + fault_);
  return false;
}

std::map<std::string, PrefsValue> PrefsStore::Snapshot() const { return {cache_.begin(), cache_.end()}; }

bool PrefsStore::WriteThrough(const std::string& key) {
  if (!WriteKey(key)) {
    pending_.insert(key);
    // A failure that aborted the open batch took its earlier writes with it.
    if (batchDepth_ > 0 && db_ && sqlite3_get_autocommit(db_)) {
      pending_.insert(batchKeys_.begin(), batchKeys_.end());
      batchKeys_.clear();
    }
    ReportWriteFailure("write " + key + " to " +
                       (db_ ? file_.string() + ": " + ErrorText(db_) : std::string("a store that is not open")));
    return false;
  }
  if (batchDepth_ == 0) Recovered();  // a batch's writes reach the disk with its commit
  pending_.erase(key);
  // The database takes writes again: catch up on those it refused before.
  if (!pending_.empty()) RetryPending();
  return true;
}

void PrefsStore::ReportWriteFailure(const std::string& what) {
  if (failing_) return;  // the run of refusals is reported by its first
  failing_ = true;
  if (!lost_) fault_ = "cannot " + what;
  Log::Error("PrefsStore: cannot " + what + "; changes are kept in memory and retried");
}

void PrefsStore::Recovered() {
  if (failing_) Log::Info("PrefsStore: " + file_.string() + " takes writes again");
  failing_ = false;
  if (!lost_) fault_.clear();
  Maintain();
}

bool PrefsStore::BeginIfBatched() {
  if (batchDepth_ == 0 || !sqlite3_get_autocommit(db_)) return true;
  return begin_->Run() == SQLITE_DONE;
}

bool PrefsStore::WriteKey(const std::string& key) {
  if (!db_ || readOnly_) return false;
  if (batchDepth_ == 0) BeforeWrite();
  if (!BeginIfBatched()) return false;
  auto it = cache_.find(key);
  Statement& st = it == cache_.end() ? *erase_ : *upsert_;
  sqlite3_bind_text(st.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (it != cache_.end()) {
    const PrefsValue& v = it->second;
    if (auto* i = std::get_if<int32_t>(&v)) {
      sqlite3_bind_text(st.stmt, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int(st.stmt, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_text(st.stmt, 2, "float", 5, SQLITE_STATIC);
      sqlite3_bind_double(st.stmt, 4, *f);
    } else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_text(st.stmt, 2, "string", 6, SQLITE_STATIC);
      sqlite3_bind_text(st.stmt, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  if (st.Run() != SQLITE_DONE) return false;
  if (batchDepth_ > 0) batchKeys_.insert(key);
  return true;
}

bool PrefsStore::RetryPending() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!WriteKey(*it)) return false;
    it = pending_.erase(it);
  }
  return true;
}

int PrefsStore::ProbeValue() {
  Statement probe;
  std::string sql = std::string("SELECT i FROM prefs WHERE key = ") + kProbeKey;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &probe.stmt, nullptr) != SQLITE_OK) return -1;
  return sqlite3_step(probe.stmt) == SQLITE_ROW ? sqlite3_column_int(probe.stmt, 0) : -1;
}

bool PrefsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The transaction begins with the batch's first write, so that a batch that writes nothing
// costs nothing.
void PrefsStore::BeginBatch() { ++batchDepth_; }

void PrefsStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (!db_ || readOnly_ || sqlite3_get_autocommit(db_)) {
    batchKeys_.clear();
    if (db_ && !readOnly_) Maintain();
    return;
  }
  BeforeWrite();
  if (commit_->Run() != SQLITE_DONE) {
    ReportWriteFailure("commit to " + file_.string() + ": " + ErrorText(db_));
    if (!sqlite3_get_autocommit(db_)) rollback_->Run();
    pending_.insert(batchKeys_.begin(), batchKeys_.end());
  } else {
    Recovered();
  }
  batchKeys_.clear();
}

void PrefsStore::SetCommitListener(std::function<void()> listener) { CommitListener() = std::move(listener); }
void PrefsStore::SetWriteHook(void (*hook)(uint64_t)) { g_writeHook = hook; }
void PrefsStore::SetSyncToDisk(bool sync) { g_syncToDisk = sync; }

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) { store_.BeginBatch(); }

PrefsStore::Batch::~Batch() { store_.EndBatch(); }

}  // namespace islet
