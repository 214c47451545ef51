/*
 * Tears the shared instances down one at a time, each taken off the list before its destructor
 * runs.
 */
#include "engine/core/SingletonRegistry.h"

namespace islet {

SingletonRegistry& SingletonRegistry::Get() {
  static SingletonRegistry registry;
  return registry;
}

void SingletonRegistry::Reset() {
  resetting_ = true;
  // A copy, since a hook that adds another would upset the loop.
  auto hooks = hooks_;
  for (auto& h : hooks) h();
  while (!holders_.empty()) {
    std::unique_ptr<Holder> last = std::move(holders_.back());
    holders_.pop_back();
    last.reset();
  }
  hooks_.clear();
  resetting_ = false;
}

}  // namespace islet
