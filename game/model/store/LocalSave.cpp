/*
 * Gives typed reads and writes over one PrefsStore. Integers, floats and strings are read through
 * Read, which falls back to the caller's default; booleans travel as integers and time stamps as
 * strings, and the range-keeping readers clamp what those give. Setters pass the store's own
 * result back.
 */
#include "game/model/store/LocalSave.h"

#include <exception>
#include <system_error>

#include "engine/core/Format.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {
namespace {

// Close, IsOpen and OnTerminate test this pointer themselves rather than go through Store(), so
// with no store set they do nothing or answer false.
PrefsStore* g_store = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

const char* KindName(const PrefsValue& v) {
  switch (v.index()) {
    case 0: return "an integer";
    case 1: return "a float";
    default: return "a string";
  }
}

// The value of `key` when it holds a T; the default otherwise (another kind is logged).
template <class T>
T Read(const std::string& key, T defaultValue) {
  const PrefsValue* v = LocalSave::Store().Find(key);
  if (!v) return defaultValue;
  // The kind must match exactly, with no conversion: an integer 3 read as a float gives the
  // default.
  if (auto* t = std::get_if<T>(v)) return *t;
  Log::Warning("LocalSave: " + key + " holds " + KindName(*v) + ", not " + KindName(PrefsValue(T{})) +
               "; read as the default");
  return defaultValue;
}

[[noreturn]] void OnTerminate() {
  Log::Error("【CrashCallBack :CarshHandle");
  // Saving comes before the previous handler, which is expected to end the process; abort covers a
  // handler that returns.
  if (g_store) LocalSave::SaveAll();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

}  // namespace

PrefsStore& LocalSave::Store() { return RegistryInstance(g_store); }

PrefsOpenResult LocalSave::Open(const std::filesystem::path& dataDir) {
  std::error_code ec;
  // The error_code form does not throw on failure; opening is tried either way and its result goes
  // to the caller.
  std::filesystem::create_directories(dataDir, ec);
  return Store().Open(dataDir / PrefsStore::kFileName);
}

void LocalSave::Close() {
  if (g_store) g_store->Close();
}

bool LocalSave::IsOpen() { return g_store && g_store->IsOpen(); }

int LocalSave::GetInt(const std::string& key, int defaultValue) { return Read<int32_t>(key, defaultValue); }

bool LocalSave::SetInt(const std::string& key, int value) { return Store().Set(key, int32_t{value}); }

namespace {

// The value clamped to min..max, with one warning naming the key when it was outside.
template <class T>
T Clamped(const std::string& key, T value, T min, T max) {
  if (value >= min && value <= max) return value;
  T kept = value < min ? min : max;
  Log::Warning("LocalSave: " + key + " holds " + std::to_string(value) + ", outside " + std::to_string(min) + ".." +
               std::to_string(max) + "; read as " + std::to_string(kept));
  return kept;
}

}  // namespace

int LocalSave::GetIntIn(const std::string& key, int defaultValue, int min, int max) {
  // An absent key gives the default unclamped, but a key of another kind has its default clamped:
  // with default -1 and range 0..10, absent reads as -1 and a stored string as 0.
  if (!HasKey(key)) return defaultValue;
  return Clamped(key, GetInt(key, defaultValue), min, max);
}

int64_t LocalSave::GetDateIn(const std::string& key, int64_t defaultValue) {
  if (!HasKey(key)) return defaultValue;
  return Clamped<int64_t>(key, GetTimeStamp(key, defaultValue), 0, kLatestDate);
}

// A stored 2 reads as false even when the default is true.
bool LocalSave::GetBool(const std::string& key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

bool LocalSave::SetBool(const std::string& key, bool value) { return SetInt(key, value ? 1 : 0); }

float LocalSave::GetFloat(const std::string& key, float defaultValue) { return Read<float>(key, defaultValue); }

bool LocalSave::SetFloat(const std::string& key, float value) { return Store().Set(key, value); }

std::string LocalSave::GetString(const std::string& key, std::string defaultValue) {
  return Read<std::string>(key, std::move(defaultValue));
}

bool LocalSave::SetString(const std::string& key, const std::string& value) { return Store().Set(key, value); }

int64_t LocalSave::GetTimeStamp(const std::string& key, int64_t defaultValue) {
  if (!HasKey(key)) return defaultValue;
  // For a value of another kind this yields the default's own text, which parses back to the
  // default without the error below.
  std::string text = GetString(key, std::to_string(defaultValue));
  if (auto v = ParseInt64(text)) return *v;
  Log::Error("LocalSave: " + key + " holds '" + text + "', not a time stamp; read as " + std::to_string(defaultValue));
  return defaultValue;
}

bool LocalSave::SetTimeStamp(const std::string& key, int64_t value) { return SetString(key, std::to_string(value)); }

bool LocalSave::HasKey(const std::string& key) { return Store().HasKey(key); }

bool LocalSave::DeleteKey(const std::string& key) { return Store().Delete(key); }

bool LocalSave::DeleteAll() { return Store().DeleteAll(); }

bool LocalSave::SaveAll() { return Store().Flush(); }

LocalSave::Batch::Batch() : batch_(Store()) {}

void LocalSave::InstallCrashHandler() {
  std::terminate_handler previous = std::set_terminate(OnTerminate);
  // On a second install the previous handler is OnTerminate itself; keeping it would make
  // OnTerminate call itself without end.
  if (previous != OnTerminate) g_previousTerminate = previous;
}

}  // namespace islet
