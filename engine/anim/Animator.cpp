/*
 * Runs layered state machines whose only output is the current state, its progress and named timed
 * events. Load turns the JSON definition into layers and parameters, resolves names to indices and
 * resets. Each Advance then lets a layer take at most one transition, moves its time on and
 * collects the events passed, which are raised only after all layers are done. Two flags save
 * work: a settled layer skips its transition check, and an idle animator skips Update, so code
 * that changes a parameter, state or speed must clear the flags that depend on it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimEventReceiver.h"
#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(Animator);

namespace {

// CurrentState returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoState;

bool IsAny(const std::string& from) { return from.empty() || from == "Any"; }

}  // namespace

// The copied index map stays valid because it holds positions in params_, not pointers. idle_ is
// left at false, so the copy's first Update is not skipped because the source was idle.
Animator::Animator(const Animator& o)
    : ComponentBase<Animator, Behaviour>(o), layers_(o.layers_), canSettle_(o.canSettle_), params_(o.params_),
      paramIndex_(o.paramIndex_), speed_(o.speed_), unscaledTime_(o.unscaledTime_) {}

std::string Animator::Where() const {
  return GetNode() ? "Animator on " + GetNode()->Path() : std::string("Animator");
}

// The first declaration fixes the kind; for a known name the `kind` argument is ignored. The
// reference points into params_, so use it before another new name is declared, which may move the
// vector.
Animator::Param& Animator::Declare(std::string_view name, ParamKind kind) {
  if (auto it = paramIndex_.find(name); it != paramIndex_.end()) return params_[static_cast<size_t>(it->second)];
  paramIndex_.emplace(std::string(name), static_cast<int>(params_.size()));
  Param& p = params_.emplace_back();
  p.kind = kind;
  return p;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
  auto it = paramIndex_.find(name);
  return it == paramIndex_.end() ? nullptr : &params_[static_cast<size_t>(it->second)];
}

void Animator::SetValue(Param& p, float value) {
  // Writing the same value every frame must not wake a settled animator. A real change unsettles
  // every layer, because parameters are shared and a condition on any layer may read this one.
  if (p.value == value) return;
  p.value = value;
  for (auto& layer : layers_) layer.settled = false;
  idle_ = false;
}

// Needs every condition's parameter declared already, since `at` throws for an unknown name. With
// states A, B, A the third gets nameIndex 0, so a transition from "A" matches both.
void Animator::Resolve() {
  canSettle_ = true;
  for (auto& layer : layers_) {
    auto first = [&layer](const std::string& name) {
      auto it = std::find_if(layer.states.begin(), layer.states.end(), [&](const State& s) { return s.name == name; });
      return it == layer.states.end() ? kNoSuchState : static_cast<int>(it - layer.states.begin());
    };
    for (auto& st : layer.states) st.nameIndex = first(st.name);
    for (auto& tr : layer.transitions) {
      tr.fromIndex = IsAny(tr.from) ? kAnyState : first(tr.from);
      tr.toIndex = first(tr.to);
      // One unknown target keeps all layers checking on every Advance, so the warning is repeated
      // whenever that transition's conditions hold.
      if (tr.toIndex == kNoSuchState) canSettle_ = false;
      for (auto& c : tr.conditions) c.paramIndex = paramIndex_.at(c.param);
    }
  }
}

void Animator::Load(const nlohmann::json& props) {
  const std::string ctx = "Animator";
  ReadProp(props, "unscaledTime", unscaledTime_, ctx);
  ReadProp(props, "speed", speed_, ctx);
  if (auto it = props.find("parameters"); it != props.end() && it->is_object()) {
    for (auto& [name, v] : it->items()) {
      if (v.is_boolean()) {
        Param& p = Declare(name, ParamKind::Bool);
        // `initial` is kept beside the live value because Reset returns to it.
        p.value = p.initial = v.get<bool>() ? 1.0f : 0.0f;
      } else if (v.is_number()) {
        Param& p = Declare(name, ParamKind::Float);
        p.value = p.initial = v.get<float>();
      } else if (v == "trigger") {
        Declare(name, ParamKind::Trigger);
      } else {
        Log::Warning(ctx + ": parameter " + name + " is not a number, a bool or \"trigger\"; ignored");
      }
    }
  }
  // The top level and each entry of "layers" share this reader, so both accept the same keys.
  auto readLayer = [&ctx](const nlohmann::json& j) {
    Layer layer;
    ReadProp(j, "defaultState", layer.defaultState, ctx);
    if (auto s = j.find("states"); s != j.end() && s->is_array()) {
      for (auto& sj : *s) {
        State st;
        if (!ReadProp(sj, "name", st.name, ctx) || st.name.empty()) {
          Log::Warning(ctx + ": a state without a name is ignored");
          continue;
        }
        ReadProp(sj, "duration", st.duration, ctx);
        ReadProp(sj, "loop", st.loop, ctx);
        ReadProp(sj, "speed", st.speed, ctx);
        if (auto e = sj.find("events"); e != sj.end() && e->is_array())
          for (auto& ej : *e) {
            ClipEvent ev;
            if (ReadProp(ej, "name", ev.name, ctx)) {
              ReadProp(ej, "time", ev.time, ctx);
              st.events.push_back(ev);
            }
          }
        layer.states.push_back(std::move(st));
      }
    }
    if (auto t = j.find("transitions"); t != j.end() && t->is_array()) {
      for (auto& tj : *t) {
        Transition tr;
        ReadProp(tj, "from", tr.from, ctx);
        if (!ReadProp(tj, "to", tr.to, ctx)) {
          Log::Warning(ctx + ": a transition without \"to\" is ignored");
          continue;
        }
        ReadProp(tj, "exitTime", tr.exitTime, ctx);
        std::string trigger;
        // The short "trigger" form becomes an ordinary condition, and entries of "conditions" add
        // to it: all of them must hold together.
        if (ReadProp(tj, "trigger", trigger, ctx)) tr.conditions.push_back({trigger, ConditionMode::Trigger, 0});
        if (auto c = tj.find("conditions"); c != tj.end() && c->is_array())
          for (auto& cj : *c) {
            Condition cond;
            std::string mode = "trigger";
            ReadProp(cj, "param", cond.param, ctx);
            ReadProp(cj, "mode", mode, ctx);
            ReadProp(cj, "value", cond.value, ctx);
            static const std::pair<std::string_view, ConditionMode> kModes[] = {
                {"trigger", ConditionMode::Trigger}, {"true", ConditionMode::True},
                {"false", ConditionMode::False},     {"greater", ConditionMode::Greater},
                {"less", ConditionMode::Less}};
            auto m = std::find_if(std::begin(kModes), std::end(kModes), [&](auto& e) { return e.first == mode; });
            if (m == std::end(kModes)) {
              Log::Warning(ctx + ": unknown condition mode " + mode + "; the transition is ignored");
              // An empty `to` marks the whole transition as dropped, as the break leaves only the
              // condition loop. Dropping just the bad condition would let the transition fire on
              // fewer conditions than were authored.
              tr.to.clear();
              break;
            }
            cond.mode = m->second;
            tr.conditions.push_back(cond);
          }
        if (!tr.to.empty()) layer.transitions.push_back(std::move(tr));
      }
    }
    return layer;
  };
  layers_.clear();
  layers_.push_back(readLayer(props));
  if (auto l = props.find("layers"); l != props.end() && l->is_array())
    for (auto& lj : *l) layers_.push_back(readLayer(lj));
  // Parameters named only by transitions are declared with their implied kind.
  for (auto& layer : layers_)
    for (auto& tr : layer.transitions)
      for (auto& c : tr.conditions)
        Declare(c.param, c.mode == ConditionMode::Trigger ? ParamKind::Trigger
                         : c.mode == ConditionMode::True || c.mode == ConditionMode::False ? ParamKind::Bool
                                                                                            : ParamKind::Float);
  // Resolve comes after the declarations above, which it looks up. Reset comes last, as it enters
  // the default states of the finished layers.
  Resolve();
  Reset();
}

void Animator::SetTrigger(std::string_view name) { SetValue(Declare(name, ParamKind::Trigger), 1); }
void Animator::ResetTrigger(std::string_view name) { SetValue(Declare(name, ParamKind::Trigger), 0); }
void Animator::SetBool(std::string_view name, bool value) { SetValue(Declare(name, ParamKind::Bool), value ? 1.0f : 0.0f); }
void Animator::SetFloat(std::string_view name, float value) { SetValue(Declare(name, ParamKind::Float), value); }

bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->value != 0;
}

float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->kind == ParamKind::Trigger && p->value != 0;
}

// Every change of state goes through here. Zeroing `passes` makes exitTime transitions wait for a
// full pass of the new state, and clearing both flags has its transitions checked again.
void Animator::Enter(Layer& layer, int state, float time) {
  layer.current = state;
  layer.time = time;
  layer.passes = 0;
  layer.settled = false;
  idle_ = false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer < 0 || layer >= LayerCount()) {
    Log::Warning(Where() + ": no layer " + std::to_string(layer) + " to play " + std::string(state) + " on");
    return;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  auto it = std::find_if(l.states.begin(), l.states.end(), [&](const State& s) { return s.name == state; });
  if (it == l.states.end()) {
    Log::Warning(Where() + ": no state named " + std::string(state));
    return;
  }
  // Half way into a state of 0.8 seconds starts at 0.4; events authored before that are not raised
  // in this first pass.
  Enter(l, static_cast<int>(it - l.states.begin()), std::clamp(normalizedTime, 0.0f, 1.0f) * it->duration);
}

void Animator::Reset() {
  if (layers_.empty()) layers_.emplace_back();
  for (auto& l : layers_) {
    auto it = std::find_if(l.states.begin(), l.states.end(), [&](const State& s) { return s.name == l.defaultState; });
    // A default state that is missing or misspelt falls back to the layer's first state; a layer
    // without states gets -1, which later code tests before indexing.
    int start = it != l.states.end() ? static_cast<int>(it - l.states.begin()) : (l.states.empty() ? -1 : 0);
    Enter(l, start, 0);
  }
  for (auto& p : params_) SetValue(p, p.kind == ParamKind::Trigger ? 0.0f : p.initial);
}

const std::string& Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return kNoState;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  return l.current < 0 ? kNoState : l.states[static_cast<size_t>(l.current)].name;
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.current < 0) return 0;
  float d = l.states[static_cast<size_t>(l.current)].duration;
  // A loop of 0.8 seconds that is 0.2 into its third pass gives 2 + 0.25 = 2.25. A duration of 0
  // counts as a complete pass and avoids the division.
  return static_cast<float>(l.passes) + (d > 0 ? l.time / d : 1.0f);
}

int Animator::AddEventListener(std::function<void(const std::string&)> listener) {
  listeners_.push_back({nextToken_, std::move(listener)});
  // Tokens only count up, so a removed listener's token is not handed to a later one.
  return nextToken_++;
}

void Animator::RemoveEventListener(int token) {
  std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

bool Animator::Holds(const Condition& c) const {
  float v = params_[static_cast<size_t>(c.paramIndex)].value;
  switch (c.mode) {
    case ConditionMode::Trigger:
    case ConditionMode::True: return v != 0;
    case ConditionMode::False: return v == 0;
    case ConditionMode::Greater: return v > c.value;
    case ConditionMode::Less: return v < c.value;
  }
  return false;
}

// Transitions are tried in authored order and the first that can fire wins, so specific ones
// belong before general ones. An empty condition list counts as fulfilled.
void Animator::TakeTransition(Layer& layer) {
  if (layer.settled) return;
  // States sharing a name count as the same state for "from", as names are what is authored.
  const int current = layer.current < 0 ? kNoSuchState : layer.states[static_cast<size_t>(layer.current)].nameIndex;
  for (auto& tr : layer.transitions) {
    // A `from` that names no state and a layer without a current state both carry kNoSuchState;
    // the test for negatives stops the two from matching each other.
    if (tr.fromIndex != kAnyState && (tr.fromIndex < 0 || tr.fromIndex != current)) continue;
    if (tr.exitTime && layer.passes == 0) continue;
    if (!std::all_of(tr.conditions.begin(), tr.conditions.end(), [this](auto& c) { return Holds(c); })) continue;
    if (tr.toIndex == kNoSuchState) {
      Log::Warning(Where() + ": transition to unknown state " + tr.to);
      // The search goes on, so a later transition can still fire, and the triggers of this one
      // stay set.
      continue;
    }
    for (auto& c : tr.conditions)
      if (c.mode == ConditionMode::Trigger) SetValue(params_[static_cast<size_t>(c.paramIndex)], 0);
    Enter(layer, tr.toIndex, 0);
    return;  // one transition per layer and frame
  }
  // Reached only when the whole list was tried and nothing fired; until something changes, another
  // check would end the same way.
  layer.settled = canSettle_;
}

void Animator::AdvanceLayer(Layer& layer, float dt, std::vector<std::string>& fired) {
  if (layer.current < 0) return;
  const State& s = layer.states[static_cast<size_t>(layer.current)];
  float remaining = dt * s.speed;
  // A speed of 0 or below holds the state where it is; time does not run backwards.
  if (remaining <= 0) return;
  if (!s.loop || s.duration <= 0) {
    if (layer.passes > 0) return;  // held on its last pose
    // A state that does not loop stops at its duration. From 0.9 of 1 second, a step of 0.3 gives
    // `to` = 1 and `ends`, and an event at exactly 1 is raised because the final step has no upper
    // bound. A state of length 0 ends on its first step and raises its events then.
    float from = layer.time, to = std::min(from + remaining, std::max(s.duration, 0.0f));
    bool ends = to >= s.duration;
    for (auto& e : s.events)
      if (e.time >= from && (e.time < to || ends)) fired.push_back(e.name);
    layer.time = to;
    if (ends) {
      layer.passes = 1;
      // A finished pass may be what an exitTime transition was waiting for, so the next Advance
      // has to check again.
      layer.settled = false;
    }
    return;
  }
  // Most frames of a loop without events stay inside the pass.
  if (s.events.empty() && layer.time + remaining < s.duration) {
    layer.time += remaining;
    return;
  }
  // A loop raises each event once per pass, however many passes a long frame spans.
  while (remaining > 0) {
    // With a duration of 0.8, a time of 0.7 and 1.0 remaining, the first round covers 0.7 to 0.8,
    // the second a full pass, and the third leaves the time at 0.1 with two more passes counted.
    // An event at 0.5 is raised once. The window includes its start but not its end, so an event
    // on a frame boundary is not raised twice, and one placed at the duration itself is not
    // reached.
    float from = layer.time, to = from + remaining;
    float cut = std::min(to, s.duration);
    for (auto& e : s.events)
      if (e.time >= from && e.time < cut) fired.push_back(e.name);
    if (to < s.duration) {
      layer.time = to;
      break;
    }
    remaining = to - s.duration;
    layer.time = 0;
    ++layer.passes;
    layer.settled = false;
    if (remaining <= 0) break;
  }
}

void Animator::Raise(const std::vector<std::string>& fired) {
  if (fired.empty()) return;
  // Handlers may destroy this animator or other components. Weak references show what is still
  // alive, and `self` is tested before members are used again. Receivers are collected anew for
  // each event, so one added by a handler hears the next event.
  Weak<Component> self(this);
  for (const std::string& name : fired) {
    if (Node* n = GetNode()) {
      std::vector<Weak<Component>> receivers;
      for (auto& c : n->Components())
        if (dynamic_cast<AnimEventReceiver*>(c.get())) receivers.emplace_back(c.get());
      for (auto& w : receivers)
        if (auto* r = dynamic_cast<AnimEventReceiver*>(w.Get())) r->OnAnimEvent(name);
    }
    if (!self) return;
    auto listeners = listeners_;  // a listener may remove itself
    for (auto& l : listeners) l.fn(name);
    if (!self) return;
  }
}

bool Animator::Idle() const {
  return std::all_of(layers_.begin(), layers_.end(), [this](const Layer& l) {
    if (!l.settled) return false;
    if (l.current < 0) return true;
    const State& s = l.states[static_cast<size_t>(l.current)];
    // A settled layer is still when its effective speed is not positive or its single pass is
    // over. A running loop is not, since its passes can raise events and satisfy exitTime.
    return speed_ * s.speed <= 0 || ((!s.loop || s.duration <= 0) && l.passes > 0);
  });
}

void Animator::Advance(float dt) {
  std::vector<std::string> fired;
  const float step = dt * speed_;  // no transition changes the speed
  // A layer left playing a loop is never idle, whatever the other layers' transitions do
  // afterwards: most frames need no full check.
  bool looping = false;
  for (auto& layer : layers_) {
    // Transitions come before time, so a state entered in this frame already receives the whole
    // step. One made possible by a pass ending below waits for the next Advance.
    if (!layer.settled) TakeTransition(layer);
    AdvanceLayer(layer, step, fired);
    if (layer.current >= 0) {
      const State& s = layer.states[static_cast<size_t>(layer.current)];
      looping = looping || (s.loop && s.duration > 0 && speed_ * s.speed > 0);
    }
  }
  // Stored before the events go out: a handler that plays a state or sets a parameter clears
  // idle_, and computing it afterwards could overwrite that. Raise stays last because it may end
  // with this animator destroyed.
  idle_ = !looping && Idle();
  if (!fired.empty()) Raise(fired);
}

void Animator::Update() {
  if (!Engine::Exists() || idle_) return;
  Advance(unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace islet
