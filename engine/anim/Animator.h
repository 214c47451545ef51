#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"


namespace islet {

// A state machine that stands in for animation controllers. There are no real clips: a
// template authors each state's length, whether it loops, and the named events it raises
// at fixed times of each pass (a felling blow every cycle of "Fell"). Transitions fire on
// trigger, bool and float parameters, optionally only once the state played through.
// Game code sets parameters, plays states directly and listens for the events; renderers
// may read the current state to pose a model.
//
// Template form (every key optional):
//   {"type": "Animator", "unscaledTime": false, "defaultState": "Idle",
//    "parameters": {"Speed": 0.0, "Move": "trigger", "Open": false},
//    "states": [{"name": "Fell", "duration": 0.8, "loop": true, "speed": 1,
//                "events": [{"name": "OnceFell", "time": 0.5}]}],
//    "transitions": [{"from": "Any", "to": "Fell", "trigger": "Fell"},
//                    {"from": "Close", "to": "Idle", "exitTime": true},
//                    {"to": "Run", "conditions": [{"param": "Speed", "mode": "greater", "value": 0.5}]}],
//    "layers": [{"defaultState": ..., "states": [...], "transitions": [...]}]}
// The top level describes layer 0; "layers" adds layers 1, 2, ... . "from" "Any" (or no
// "from") matches every state. Condition modes: "trigger", "true", "false", "greater", "less".
class Animator : public ComponentBase<Animator, Behaviour> {
 public:
  static constexpr const char* kTypeName = "Animator";

  struct ClipEvent {
    std::string name;
    float time = 0;  // seconds into each pass of the state
  };
  struct State {
    std::string name;
    int nameIndex = 0;  // the first state of the layer with this name (resolved at load)
    float duration = 1;
    bool loop = true;
    float speed = 1;
    std::vector<ClipEvent> events;
  };
  enum class ConditionMode { Trigger, True, False, Greater, Less };
  struct Condition {
    std::string param;
    ConditionMode mode = ConditionMode::Trigger;
    float value = 0;
    int paramIndex = -1;  // resolved at load
  };
  // Names resolved at load: transitions are checked every frame.
  static constexpr int kAnyState = -1, kNoSuchState = -2;
  struct Transition {
    std::string from;  // empty: any state
    std::string to;
    std::vector<Condition> conditions;
    bool exitTime = false;  // only once the current state played one full pass
    int fromIndex = kAnyState;  // the first state named `from`
    int toIndex = kNoSuchState;
  };
  struct Layer {
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;
    int current = -1;    // index into states, -1 when the layer has none
    float time = 0;      // seconds into the current pass
    int passes = 0;      // full passes played in the current state
    // No transition could fire at the last check, and nothing it depends on (the state, whether
    // it played through, a parameter) has changed since.
    bool settled = false;
  };

  Animator() = default;
  // A copy takes the definition and parameters, not the listeners, and starts afresh.
  Animator(const Animator& o);

  void Load(const nlohmann::json& props) override;
  void Update() override;

  // Parameters. Setting one that was never declared declares it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  // True while the trigger is set and not yet used by a transition.
  bool IsTriggerSet(std::string_view name) const;

  // Plays `state` on `layer` from `normalizedTime` (0 = its start). An unknown state or
  // layer logs a warning and changes nothing.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // Back to the initial state: every layer in its default state from the start, triggers
  // cleared, bools and floats at their declared values.
  void Reset();

  // Playback speed multiplier (1 by default; negative counts as 0).
  float Speed() const { return speed_; }
  void SetSpeed(float speed) {
    speed_ = speed < 0 ? 0 : speed;
    idle_ = false;
  }
  bool UnscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // The current state's name on `layer`, or "" when it has none.
  const std::string& CurrentState(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer) == state; }
  // Progress through the current pass, 0..1, plus one per pass already played.
  float NormalizedTime(int layer = 0) const;
  int LayerCount() const { return static_cast<int>(layers_.size()); }

  // Listens for clip events; returns a token for RemoveEventListener. Listeners run after
  // the node's AnimEventReceiver components.
  int AddEventListener(std::function<void(const std::string&)> listener);
  void RemoveEventListener(int token);

  // Advances by `dt` seconds of animation time (before the speed multiplier): transitions,
  // then time and events. Update calls it with the frame's (scaled or unscaled) time, except
  // while the animator is idle: every layer settled and held (no state, a played-through state
  // that does not loop, or a speed of 0), when a frame would change nothing; a parameter that
  // changes, a state played, a reset or a new speed ends that.
  void Advance(float dt);

 private:
  enum class ParamKind { Float, Bool, Trigger };
  struct Param {
    ParamKind kind = ParamKind::Float;
    float value = 0;         // floats, and bools / triggers as 0 or 1
    float initial = 0;
  };

  Param& Declare(std::string_view name, ParamKind kind);
  void SetValue(Param& p, float value);
  const Param* FindParam(std::string_view name) const;
  // Gives states, transitions and conditions the indices of what they name.
  void Resolve();
  bool Holds(const Condition& c) const;
  void Enter(Layer& layer, int state, float time);
  void TakeTransition(Layer& layer);
  void AdvanceLayer(Layer& layer, float dt, std::vector<std::string>& fired);
  void Raise(const std::vector<std::string>& fired);
  // No frame can change anything until a parameter, the state or the speed changes.
  bool Idle() const;
  std::string Where() const;

  std::vector<Layer> layers_;
  bool canSettle_ = true;  // false while a transition names an unknown state (warned at each check)
  std::vector<Param> params_;                         // in declaration order
  std::map<std::string, int, std::less<>> paramIndex_;  // name -> index into params_
  float speed_ = 1;
  bool idle_ = false;  // Idle() held after the last Advance and nothing changed since
  bool unscaledTime_ = false;
  struct Listener {
    int token;
    std::function<void(const std::string&)> fn;
  };
  std::vector<Listener> listeners_;
  int nextToken_ = 1;
};

}  // namespace islet
