#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/prefs/PrefsStore.h"
#include "game/model/store/Serialization.h"

namespace islet {

// The game's typed access to the preferences store. All progress lives here, written the
// moment it changes under keys that owners build from SaveKeys; reads come from the store's
// cache. Forms on top of the store's int / float / string: bool as 1 or 0, enumerations and
// time stamps as text, lists and maps as JSON.
//
// A store must be open (Open, by the boot or a test fixture) before the game touches it; the
// open store belongs to the singleton registry and closes with it. Reads never fail: an absent
// key, or a key holding another kind (logged as a warning), gives the default. Setters return
// false when the value could not be written to disk (logged as an error); it is then kept in
// memory and written by the next successful write or SaveAll.
class LocalSave {
 public:
  // Opens the store in `dataDir` (created when missing), closing any store open before. An
  // unreadable store file is moved aside and replaced by an empty one (logged).
  static PrefsOpenResult Open(const std::filesystem::path& dataDir);
  // Writes what is pending and closes the store; later reads give defaults until Open.
  static void Close();
  static bool IsOpen();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static bool SetInt(const std::string& key, int value);
  // The forms keyed on an enumeration value's name (the guide steps).
  template <class E>
    requires std::is_enum_v<E>
  static int GetInt(E obj, int defaultValue = 0) {
    return GetInt(EnumName(obj), defaultValue);
  }
  template <class E>
    requires std::is_enum_v<E>
  static bool SetInt(E obj, int value) {
    return SetInt(EnumName(obj), value);
  }

  // The stored integer kept within min..max: a value outside (a damaged or edited store) is
  // read as the nearest bound, with one warning naming the key, so that no later sum or
  // index goes past what the game can hold.
  static int GetIntIn(const std::string& key, int defaultValue, int min, int max);

  // True exactly when the stored integer is 1; absent: the default.
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static bool SetBool(const std::string& key, bool value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static bool SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, std::string defaultValue = "");
  static bool SetString(const std::string& key, const std::string& value);

  // An enumeration stored by its value's name; an unknown name logs a warning and gives the
  // default.
  template <class E>
  static E GetEnum(const std::string& key, E defaultValue) {
    if (!HasKey(key)) return defaultValue;
    std::string name = GetString(key, EnumName(defaultValue));
    if (auto v = EnumFromName<E>(name)) return *v;
    Log::Warning("LocalSave: " + key + " holds the unknown name '" + name + "'; read as " + EnumName(defaultValue));
    return defaultValue;
  }
  template <class E>
  static bool SetEnum(const std::string& key, E value) {
    return SetString(key, EnumName(value));
  }

  // A time stamp (seconds since 1970-01-01 UTC) stored as decimal text. Text that is not a
  // decimal integer logs an error and gives the default.
  static int64_t GetTimeStamp(const std::string& key, int64_t defaultValue = 0);
  static bool SetTimeStamp(const std::string& key, int64_t value);
  // A time stamp from 1970 to the end of year 9999, as GetIntIn keeps its integer.
  static int64_t GetDateIn(const std::string& key, int64_t defaultValue);
  static constexpr int64_t kLatestDate = 253402300799;  // 9999-12-31T23:59:59Z

  // The stored list; empty when the key is absent or holds "". Text that does not parse logs
  // an error naming the key and gives an empty list.
  template <class T>
  static std::vector<T> GetList(const std::string& key) {
    std::string text = GetString(key);
    if (text.empty()) return {};
    std::string why;
    if (auto list = Serialization<T>::FromJson(text, why)) return std::move(*list);
    Log::Error("LocalSave: " + key + " holds a list that does not parse (" + why + "); read as empty");
    return {};
  }
  template <class T>
  static bool SetList(const std::string& key, const std::vector<T>& list) {
    return SetString(key, Serialization<T>(list).ToJson());
  }

  // The stored map, in its stored order; empty as GetList is. A repeated key keeps its first
  // value, with a warning.
  template <class K, class V>
  static OrderedMap<K, V> GetMap(const std::string& key) {
    std::string text = GetString(key);
    if (text.empty()) return {};
    std::string why;
    int duplicates = 0;
    auto map = Serialization<K, V>::FromJson(text, why, &duplicates);
    if (!map) {
      Log::Error("LocalSave: " + key + " holds a map that does not parse (" + why + "); read as empty");
      return {};
    }
    if (duplicates > 0) Log::Warning("LocalSave: " + key + " repeats keys; the first value of each is kept");
    return std::move(*map);
  }
  template <class K, class V>
  static bool SetMap(const std::string& key, const OrderedMap<K, V>& map) {
    return SetString(key, Serialization<K, V>(map).ToJson());
  }

  static bool HasKey(const std::string& key);
  static bool DeleteKey(const std::string& key);
  // Erases every key of the store (the game's and the publisher layer's alike).
  static bool DeleteAll();
  // Writes whatever is pending and flushes the store to persistent storage. True when nothing
  // is left pending.
  static bool SaveAll();

  // Makes the writes done while it lives land together or not at all (one transaction), for
  // changes spread over several keys.
  class Batch {
   public:
    Batch();

   private:
    PrefsStore::Batch batch_;
  };

  // Logs an uncaught exception's crash line and saves what is pending before the process ends
  // (std::terminate). Signals are left alone: every value is on disk already.
  static void InstallCrashHandler();

  // The store itself, for tools and tests.
  static PrefsStore& Store();
};

}  // namespace islet
