#pragma once
#include "engine/core/Object.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/model/framework/Singleton.h"

namespace islet {

class LevelInfo;
class Node;

// Loads the playable level: places the environment (ground, sea, light, the main camera) once,
// asks the world manager to load the saved world and its scene view, takes the camera, and
// half a second later
// evaluates the offline time and settles the scene (links, a full navigation rescan, the cut
// nudge, the current task's panel). Runs at start-up and again whenever the world is rebuilt.
// Also keeps a stored level number from 1 to MAX_LEVEL. A restart asks for the load over the bus
// (Replay), so that the window that covers it does not call the boot.
class LevelMgr : public Singleton<LevelMgr> {
 public:
  static constexpr const char* LEVEL = "LEVEL";
  static constexpr const char* LOG_LEVEL = "LogLevel";
  static constexpr int MAX_LEVEL = 3;
  // The most levels a store may say were played, far past any player's.
  static constexpr int kMaxLogLevel = 1000000;
  // Delay between the world load and the settling step.
  static constexpr float kSettleDelay = 0.5f;

  // Listens for Replay, places the environment, reads the stored numbers and loads the level.
  void Init();
  // Takes "Env" from the pool once and puts it at the origin; later calls keep the one placed.
  void m_Start();
  // Loads the stored world and its view and takes the camera now, settles the scene after
  // kSettleDelay. Callers
  // that rebuild the world clear the old one first; a view still loaded is cleared by the
  // world manager.
  void LoadLevel();
  // Registers or unregisters the Replay listener; a second call changes nothing.
  void InitMsg();
  void ClearMsg();

  int Level() const { return m_level; }
  // A value of 4 or more becomes 1; stored under "LEVEL".
  void SetLevel(int value);
  int LogLevel() const { return m_log_level; }
  // Stored under "LogLevel".
  void SetLogLevel(int value);
  LevelInfo* CurLevelInfo() const { return curLevelInfo; }
  Node* EnvTF() const { return envTF.Get(); }

 private:
  // The delayed part of LoadLevel.
  static void Settle();
  // Replay: loads the level again (LoadLevel).
  void OnReplay(const Objs& objs);

  static const Send::Listener<LevelMgr> kListeners[];

  LevelInfo* curLevelInfo = nullptr;
  Weak<Node> envTF;
  int m_level = 1;
  int m_log_level = 1;
};

}  // namespace islet
