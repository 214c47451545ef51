#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace islet {

// Listeners of one UI event (a button's click, a scroll view's value change). Each listener
// gets a token (never 0) and optionally an owner, by which it can be removed later. Invoke runs
// the listeners in the order added; a listener may add or remove listeners (itself included)
// or destroy the list's owner while it runs: removed ones do not run, added ones run from the
// next Invoke.
template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;

  Listeners() = default;
  // Copies start empty: listeners belong to whoever added them to the original.
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) { return *this; }

  int Add(Fn fn, const void* owner = nullptr) {
    int token = next_++;
    state_->entries.push_back({token, owner, std::move(fn)});
    return token;
  }
  void Remove(int token) { Erase([token](auto& e) { return e.token == token; }); }
  void RemoveOwner(const void* owner) { Erase([owner](auto& e) { return e.owner == owner; }); }
  void Clear() { state_->entries.clear(); }
  int Count() const { return static_cast<int>(state_->entries.size()); }
  bool Empty() const { return state_->entries.empty(); }

  void Invoke(Args... args) {
    std::shared_ptr<State> keep = state_;  // survives the owner's destruction
    std::vector<int> tokens;
    for (auto& e : keep->entries) tokens.push_back(e.token);
    for (int t : tokens) {
      auto it = std::find_if(keep->entries.begin(), keep->entries.end(), [t](auto& e) { return e.token == t; });
      if (it == keep->entries.end()) continue;
      Fn fn = it->fn;
      fn(args...);
    }
  }

 private:
  struct Entry {
    int token;
    const void* owner;
    Fn fn;
  };
  struct State {
    std::vector<Entry> entries;
  };
  template <class P>
  void Erase(P pred) {
    auto& v = state_->entries;
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
  int next_ = 1;
};

}  // namespace islet
