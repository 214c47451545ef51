#pragma once
#include "engine/routine/Routine.h"
#include "game/model/framework/SingletonMonoBehavior.h"

namespace islet {

// Hosts the staged routines of objects that have no scene node of their own (the table
// loader, delayed calls, windows). It sits on the boot node.
class CoDelegator : public ComponentBase<CoDelegator, SingletonMonoBehavior<CoDelegator>> {
 public:
  static constexpr const char* kTypeName = "CoDelegator";

  // Starts a routine on the delegator and runs it to its first suspension.
  static RoutineHandle Coroutine(Routine routine) { return StartRoutine(Instance(), std::move(routine)); }
  // Stops the routine of that handle; an ended or empty handle is ignored.
  static void Stop(const RoutineHandle& handle) { StopRoutine(handle); }
};

}  // namespace islet
