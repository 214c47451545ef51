#pragma once
#include <cstdint>

#include "game/model/framework/Singleton.h"

namespace islet {

// Measures how long the game was away: the wall-clock time the game was last seen running is
// stored (at each focus loss and quit, and every SEEN_INTERVAL seconds while it runs, so a kill
// loses at most that much), and the next focus gain (or level load) counts the seconds since
// then, capped at MAX_OFF_TIME, which the offline reward turns into materials.
class OfflineMgr : public Singleton<OfflineMgr> {
 public:
  static constexpr const char* OFFLINE_DATE_KEY = "OfflineDate";
  // The latest moment the game has ever seen, stored only while the clock stands before it
  // (it was set back): an absence is counted from there, so moving the clock back and forth
  // earns nothing. Absent, the stored date is the latest moment.
  static constexpr const char* LATEST_SEEN_KEY = "OfflineLatestSeen";
  static constexpr int64_t MAX_OFF_TIME = 1800;
  // The shortest absence that earns the offline reward.
  static constexpr int64_t SHOW_WINDOW_TIME = 300;
  // How often, in wall-clock seconds, a running game stores that it is still running.
  static constexpr int64_t SEEN_INTERVAL = 5;

  // Reads the stored date; text that is not a time stamp is logged and counts as never.
  void Init();
  bool HasInit() const { return hasInit; }

  // Seconds since 1970-01-01 UTC the game was last seen running; 0 = never.
  int64_t OfflineDate() const { return m_offlineDate; }
  // Keeps the date and stores it (decimal text).
  void SetOfflineDate(int64_t date);

  // The offline seconds if the game came back now, counted from the latest moment the game
  // has ever seen: 0 when no date is stored or the clock stands before that moment, at most
  // MAX_OFF_TIME. Changes nothing.
  int64_t CountOffTime() const;
  // Focus lost or quit (true): stores now. Focus gained or level loaded (false): logs the
  // offline seconds ("OffTime :<n>"), stores now, and opens the offline reward for an absence
  // of at least SHOW_WINDOW_TIME once the world's Food warehouse is unlocked (OfflineRewardDue;
  // no world loaded: nothing). Nothing before Init.
  void OnPause(bool pause);
  // Once a frame: while the game runs in the foreground (from the first count of an absence to
  // the next focus loss), stores now whenever SEEN_INTERVAL has passed since the stored date.
  void m_Update();

 private:
  int64_t CountOffTime(int64_t now) const;

  int64_t m_offlineDate = 0;
  int64_t latestSeen = 0;
  bool hasInit = false;
  // Between a focus gain (or level load) and the next focus loss or quit.
  bool running = false;
};

}  // namespace islet
