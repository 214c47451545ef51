#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <system_error>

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
constexpr const char* kJournalMode = "PRAGMA journal_mode = DELETE";
#else
// WAL: a commit is one append to the log, and a kill never tears the database file.
constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
#endif

std::function<void()>& CommitListener() {
  static std::function<void()> listener;
  return listener;
}

void (*g_writeHook)(uint64_t) = nullptr;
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
  if (!existed && readOnly_) return PrefsOpenResult::Missing;
  if (!existed && file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  switch (Lock(file, mode)) {
    case LockResult::Ok: break;
    case LockResult::Busy: return PrefsOpenResult::Busy;
    case LockResult::Failed: return unreadable(lastError_);
  }

  std::string why;
  AttachResult res = Attach(file, mode, why);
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
  if (Attach(file, mode, why) != AttachResult::Ok) return unreadable("cannot create " + file.string() + ": " + why);
  return PrefsOpenResult::Replaced;
}

PrefsStore::LockResult PrefsStore::Lock(const std::filesystem::path& file, PrefsOpenMode mode) {
  std::string lockFile = file.string() + ".lock";
  bool ro = mode == PrefsOpenMode::ReadOnly;
  lockFd_ = ::open(lockFile.c_str(), (ro ? O_RDONLY : O_RDWR | O_CREAT) | O_CLOEXEC, 0644);
  if (lockFd_ < 0) {
    // No lock file: no program has written the store since it was made, none holds it now.
    if (ro && errno == ENOENT) return LockResult::Ok;
    lastError_ = "cannot open the lock file " + lockFile + ": " + std::strerror(errno);
    return LockResult::Failed;
  }
  if (flock(lockFd_, (ro ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    int err = errno;
    char pid[32] = {};
    ssize_t n = pread(lockFd_, pid, sizeof pid - 1, 0);
    std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : "unknown";
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    Unlock();
    if (err != EWOULDBLOCK) {
      lastError_ = "cannot lock " + lockFile + ": " + std::strerror(err);
      return LockResult::Failed;
    }
    lastError_ = file.parent_path().string() + " is in use by another islet program (pid " + holder + ")";
    return LockResult::Busy;
  }
  if (!ro) {
    std::string pid = std::to_string(getpid()) + "\n";
    // Only a courtesy for the message of the program refused: the lock itself is what counts,
    // and a disk too full for these bytes is reported by the store's own writes.
    if (ftruncate(lockFd_, 0) == 0) [[maybe_unused]] ssize_t n = pwrite(lockFd_, pid.data(), pid.size(), 0);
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
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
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
    if (!Exec(kJournalMode) || !Exec("PRAGMA synchronous = NORMAL")) return fail(sqlite3_errcode(db_));
    if (empty) {
      BeforeWrite();
      std::string init = std::string("BEGIN; ") + kCreateTable + "; PRAGMA application_id = " +
                         std::to_string(kApplicationId) + "; COMMIT";
      if (!Exec(init.c_str())) return fail(sqlite3_errcode(db_));
    }
    upsert_ = std::make_unique<Statement>();
    erase_ = std::make_unique<Statement>();
    eraseAll_ = std::make_unique<Statement>();
    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_->stmt, nullptr)) ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                 &erase_->stmt, nullptr)) ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &eraseAll_->stmt, nullptr)))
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
    ReportWriteFailure("erase " + file_.string() + (db_ ? ": " + std::string(sqlite3_errmsg(db_)) : ""));
    return false;
  }
  if (batchDepth_ == 0) Recovered();
  if (batchDepth_ > 0) batchKeys_.insert(pending_.begin(), pending_.end());
  pending_.clear();
  return true;
}

bool PrefsStore::Flush() {
  bool ok = RetryPending();
  if (db_ && !readOnly_ && batchDepth_ == 0 &&
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK) {
    Log::Error("PrefsStore: cannot flush " + file_.string() + ": " + sqlite3_errmsg(db_));
    ok = false;
  }
  return ok;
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
                       (db_ ? file_.string() + ": " + sqlite3_errmsg(db_) : std::string("a store that is not open")));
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
  Log::Error("PrefsStore: cannot " + what + "; changes are kept in memory and retried");
}

void PrefsStore::Recovered() {
  if (failing_) Log::Info("PrefsStore: " + file_.string() + " takes writes again");
  failing_ = false;
}

bool PrefsStore::BeginIfBatched() {
  if (batchDepth_ == 0 || !sqlite3_get_autocommit(db_)) return true;
  return Exec("BEGIN IMMEDIATE");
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

bool PrefsStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The transaction begins with the batch's first write, so that a batch that writes nothing
// costs nothing.
void PrefsStore::BeginBatch() { ++batchDepth_; }

void PrefsStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (!db_ || readOnly_ || sqlite3_get_autocommit(db_)) {
    batchKeys_.clear();
    return;
  }
  BeforeWrite();
  if (!Exec("COMMIT")) {
    ReportWriteFailure("commit to " + file_.string() + ": " + sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    pending_.insert(batchKeys_.begin(), batchKeys_.end());
  } else {
    Recovered();
  }
  batchKeys_.clear();
}

void PrefsStore::SetCommitListener(std::function<void()> listener) { CommitListener() = std::move(listener); }
void PrefsStore::SetWriteHook(void (*hook)(uint64_t)) { g_writeHook = hook; }

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) { store_.BeginBatch(); }

PrefsStore::Batch::~Batch() { store_.EndBatch(); }

}  // namespace islet
