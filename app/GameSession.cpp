#include "app/GameSession.h"

#include <cstdio>

#include "engine/core/Format.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/physics/TapRouter.h"
#include "engine/services/Analytics.h"
#include "game/boot/Launch.h"
#include "game/model/store/LocalSave.h"

namespace islet::app {

GameSession::GameSession(const SessionOptions& options) : options_(options) {
  Random::Seed(options.seed);
  PrefsOpenResult opened = LocalSave::Open(options.dataDir);
  if (opened == PrefsOpenResult::Unreadable || opened == PrefsOpenResult::Busy) {
    storeError_ = LocalSave::Store().LastError();
    storeInUse_ = opened == PrefsOpenResult::Busy;
    abandoned_ = true;  // nothing ran, nothing to save on the way out
    return;
  }
  LocalSave::Batch bootWrites;
  LocalSave::InstallCrashHandler();
  Analytics::Open(options.dataDir);
  TapRouter::Instance();  // touches reach the UI and the colliders from the first frame
  Node* boot = Node::Create("Launch");
  boot->AddComponent<Launch>();
}

GameSession::~GameSession() {
  Quit();
  SingletonRegistry::Get().Reset();  // closes the store with the other single instances
  Analytics::Close();
}

void GameSession::Quit() {
  if (abandoned_ || quit_) return;
  quit_ = true;
  Engine::Instance().NotifyQuit();
}

void GameSession::Step(float dt) {
  {
    LocalSave::Batch frame;
    Engine::Instance().Tick(dt);
  }
  // Said the moment it happens, not when the run ends: the player is still there to act.
  const std::string& fault = LocalSave::Store().Fault();
  if (fault.empty()) {
    faultShown_ = false;
  } else if (!faultShown_) {
    faultShown_ = true;
    std::fprintf(stderr, "islet: the progress is not being saved: %s\n", EscapeForTerminal(fault).c_str());
    std::fflush(stderr);
  }
}

// The player's time: it goes on while the game clock stands still (the world is frozen during
// the restart's fade), so waits and limits measured in it still end.
double GameSession::GameSeconds() const { return Engine::Instance().UnscaledTimeSinceStart(); }

int64_t GameSession::Frames() const { return Engine::Instance().FrameCount(); }

}  // namespace islet::app
