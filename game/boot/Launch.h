#pragma once
#include "engine/routine/Routine.h"
#include "game/model/framework/SingletonMonoBehavior.h"

namespace islet {

// The boot behaviour: the one place where the platform's callbacks enter the game. At creation
// it fixes the process settings and attaches the routine host and the sound manager; at start
// it runs the boot (tables, then the managers in a fixed order, then the Main state); every
// frame it fans out to the managers; focus and quit go to the offline clock.
class Launch : public ComponentBase<Launch, SingletonMonoBehavior<Launch>> {
 public:
  static constexpr const char* kTypeName = "Launch";
  static constexpr const char* kVersionLine = " VeskFrameWork Version:0.2.2";

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;

  // Rescans the navigation graph at once.
  void RefreshNavMesh();

  // The boot routines, exposed for tests.
  Routine InitClient();
  Routine InitLogic();
  // True once InitClient has switched to Main.
  bool Booted() const { return booted_; }

 protected:
  void OnSingletonAwake() override;

 private:
  bool booted_ = false;
};

}  // namespace islet
