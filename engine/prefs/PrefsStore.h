#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace islet {

// One stored value: a 32-bit integer, a 32-bit float or a string. Each key keeps the kind it
// was last written with.
using PrefsValue = std::variant<int32_t, float, std::string>;

enum class PrefsOpenMode {
  // Creates the database when missing; an unreadable file is moved aside and replaced.
  ReadWrite,
  // Reads what is there and changes nothing; an unreadable file is reported and left alone.
  ReadOnly,
};

enum class PrefsOpenResult {
  Opened,          // an existing store was read
  Created,         // no store was there; a new empty one was made (ReadWrite only)
  Missing,         // no store was there (ReadOnly only); the store is empty and closed
  Replaced,        // the file was not a readable store: moved aside, a new one made
  Unreadable,      // the file is not a readable store (ReadOnly) or cannot be opened at all
  Busy,            // another program holds the store (its lock file is locked); left alone
};

// The preferences store: a flat persistent map from string keys to PrefsValue, kept in one
// SQLite database (write-ahead log; a rollback journal in the browser). Every set is written
// through at once with a prepared, bound statement (inside a Batch: with the batch's commit) and
// the whole map is cached at open, so reads never touch the disk. A kill of the process at any
// moment loses at most the write (or batch) under way.
//
// One program at a time: Open takes an advisory lock on the database file itself, exclusive for
// ReadWrite and shared for ReadOnly, held until Close; the writer notes its process id in
// "<file>.lock" beside it. A store another program holds is not opened (Busy); LastError names
// the holder's process id. The store, its log and its index must be regular files: anything
// else in their place is refused, never waited on.
//
// ReadWrite proves at open that the store takes writes (one committed write-and-read probe)
// and gives Unreadable when it does not. Commits reach the log without waiting for the disk;
// every kCheckpointInterval (and at Flush) the log is copied into the database file and synced,
// so a power cut loses at most that interval. A log left beside the database that does not
// match it (damaged) is copied aside and reported before SQLite drops the changes in it.
//
// A write the database refuses (disk full, read-only directory) is logged as an error and its
// setter returns false; the value stays in the cache and the key is retried by the next write
// that succeeds, or by Flush. The error is logged once for a run of refused writes, not once
// per write. A store that is not open behaves the same way: values live in the cache only and
// every write reports failure.
//
// Main thread only. Not copyable; Close (or destruction) releases the database.
class PrefsStore {
 public:
  // The file name of the database inside the data directory.
  static constexpr const char* kFileName = "prefs.db";

  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens the database file `file` and fills the cache from it, closing any store open before.
  // ReadWrite creates the file (and its directory) when missing; a file that is not a readable
  // store (garbage, truncated, another program's database) is renamed to
  // "<file>.unreadable-<UTC time>" (never deleted), the error is logged and an empty store is
  // started in its place. A database that cannot be created at all leaves the store closed
  // (memory only) and gives Unreadable.
  PrefsOpenResult Open(const std::filesystem::path& file, PrefsOpenMode mode = PrefsOpenMode::ReadWrite);
  // Writes what is pending if it can (logged otherwise), then releases the database. The
  // cache is emptied.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& LastError() const { return lastError_; }
  const std::filesystem::path& File() const { return file_; }

  // The cached value, or nothing when the key is absent.
  const PrefsValue* Find(const std::string& key) const;
  bool HasKey(const std::string& key) const { return Find(key) != nullptr; }
  // Stores the value (any previous kind is replaced). True when it reached the database.
  bool Set(const std::string& key, PrefsValue value);
  // Removes the key. True when the database agreed (an absent key is no failure).
  bool Delete(const std::string& key);
  // Removes every key. True when the database agreed.
  bool DeleteAll();
  // Retries every pending write, then checkpoints the log into the database file so that the
  // data is on persistent storage (inside a batch: once the batch commits). True when nothing
  // is left pending and the file is still where it was opened.
  bool Flush();
  // Why changes do not reach the disk now: the latest write was refused (until one succeeds
  // again), or the file is gone from its place (its folder removed, the file moved), which
  // lasts until Close. Empty while all is well.
  const std::string& Fault() const { return fault_; }
  // How often the log is copied into the database file while writes go on: the most a power
  // cut can lose (a kill loses nothing that was committed).
  static constexpr std::chrono::seconds kCheckpointInterval{2};
  // Keys whose latest change has not reached the database yet.
  size_t PendingCount() const { return pending_.size(); }
  // Called as each transaction commits (one write, or a whole batch), for a platform that
  // must copy the file elsewhere to keep it (the browser): it may note that, not touch the
  // store. Applies to stores opened after it is set; an empty function removes it.
  static void SetCommitListener(std::function<void()> listener);
  // Whether the stores opened after it wait for their writes and checkpoints to reach the
  // disk (the default). A store in a scratch folder that goes at exit keeps nothing past the
  // process and need not: without the waits a kill still loses nothing committed (the writes
  // are the system's), only a power cut may.
  static void SetSyncToDisk(bool sync);

  // Every key and value, sorted by key.
  std::map<std::string, PrefsValue> Snapshot() const;
  size_t Size() const { return cache_.size(); }

  // Groups the writes made while it lives into one transaction, so that a kill never leaves
  // half of a multi-key change on disk. Batches nest; the outermost one commits. A failed
  // commit rolls back and leaves the batch's keys pending.
  //
  // Called just before each change is sent to the database (a commit, or one write outside a
  // batch), with its number since the process started; for tools that stop the process at a
  // chosen write to prove a kill there loses nothing. Empty: none.
  static void SetWriteHook(void (*hook)(uint64_t writeNumber));

  class Batch {
   public:
    explicit Batch(PrefsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefsStore& store_;
  };

 private:
  struct Statement;
  // How attaching a file went: a file that is not a store is moved aside; any other failure
  // (no permission, no space) leaves the file where it is.
  enum class AttachResult { Ok, NotAStore, Failed };
  AttachResult Attach(const std::filesystem::path& file, PrefsOpenMode mode, std::string& why);
  bool WriteThrough(const std::string& key);
  bool WriteKey(const std::string& key);
  bool RetryPending();
  bool Exec(const char* sql);
  void BeginBatch();
  void EndBatch();
  void ReleaseDb();
  enum class LockResult { Ok, Busy, Failed };
  LockResult Lock(const std::filesystem::path& file, PrefsOpenMode mode);
  void Unlock();
  // Copies a log that does not match its database aside, with an error, before SQLite drops it.
  void KeepUnmatchedLog(const std::filesystem::path& file);
  void ReportWriteFailure(const std::string& what);
  // After each commit: a write went through.
  void Recovered();
  // After each commit and each batch: when the interval has passed (or a flush asked for one
  // during a batch), checks that the file is still in place and checkpoints.
  void Maintain();
  bool Checkpoint();
  // False (once with an error, and for good) when the path no longer names the file held.
  bool StillInPlace();
  // The probe row's value as the open transaction reads it; -1 when absent.
  int ProbeValue();
  bool BeginIfBatched();

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statement> upsert_, erase_, eraseAll_;
  // A batch's transaction statements, prepared once: each batch would otherwise parse them anew.
  std::unique_ptr<Statement> begin_, commit_, rollback_;
  std::filesystem::path file_;
  bool readOnly_ = false;
  std::unordered_map<std::string, PrefsValue> cache_;
  std::set<std::string> pending_;   // keys to write again (absent from the cache: delete)
  int batchDepth_ = 0;
  std::set<std::string> batchKeys_; // keys written inside the open batch
  int lockFd_ = -1;
  std::string lastError_;
  bool failing_ = false;             // the latest write was refused (its error is logged)
  bool lost_ = false;                // the file is gone from its path
  std::string fault_;
  bool checkpointWanted_ = false;
  std::chrono::steady_clock::time_point lastCheckpoint_;
};

}  // namespace islet
