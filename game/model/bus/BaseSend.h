#pragma once
#include <algorithm>
#include <map>
#include <vector>

#include "game/model/bus/BroadcastCallBack.h"
#include "game/model/framework/Singleton.h"

namespace islet {

// A synchronous publish/subscribe table keyed by T. Listeners run in registration order before
// the send returns; nothing is queued. Dispatch walks the live list: a listener added during a
// dispatch runs at its end, one removed before its turn does not run, and removing the running
// or an earlier listener does not skip the next one (the walk steps back).
template <class T, class S>
class BaseSend : public Singleton<S> {
 public:
  void BaseRegisterMsg(T type, const BroadcastCallBack& cb) {
    auto& list = table_[type];
    if (std::find(list.begin(), list.end(), cb) == list.end()) list.push_back(cb);
  }

  void BaseUnregisterMsg(T type, const BroadcastCallBack& cb) {
    auto it = table_.find(type);
    if (it == table_.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), cb);
    if (found == list.end()) return;
    long index = found - list.begin();
    list.erase(found);
    for (auto& d : dispatches_)
      if (d.type == type && index <= *d.pos) --*d.pos;
  }

  void BaseSendMsg(T type, const Objs& objs) {
    auto it = table_.find(type);
    if (it == table_.end()) return;
    auto& list = it->second;  // map nodes are stable while other keys are added
    long pos = 0;
    dispatches_.push_back({type, &pos});
    for (; pos < static_cast<long>(list.size()); ++pos) {
      BroadcastCallBack cb = list[static_cast<size_t>(pos)];  // the call may change the list
      cb(objs);
    }
    dispatches_.pop_back();
  }

  int ListenerCount(T type) const {
    auto it = table_.find(type);
    return it == table_.end() ? 0 : static_cast<int>(it->second.size());
  }
  // Listeners of any type bound to `target` (a cleared view should have none).
  int ListenerCountOf(const void* target) const {
    int n = 0;
    for (auto& [type, list] : table_)
      for (auto& cb : list)
        if (cb.Target() == target) ++n;
    return n;
  }
  // The key of the innermost running dispatch, if any.
  const T* CurrentType() const { return dispatches_.empty() ? nullptr : &dispatches_.back().type; }

 private:
  struct Dispatch {
    T type;
    long* pos;
  };
  std::map<T, std::vector<BroadcastCallBack>> table_;
  std::vector<Dispatch> dispatches_;
};

}  // namespace islet
