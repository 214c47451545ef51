/*
 * Gives the ad tests a readable log of the offer messages on the Send bus. Construction registers
 * one handler per message in kTypes, each handler appends a line to the shared vector, and
 * destruction unregisters them all. Tests compare or clear the lines directly.
 */
#pragma once
#include <string>
#include <vector>

#include "game/model/ads/ADRewardType.h"
#include "game/model/bus/BroadcastCallBack.h"
#include "game/model/bus/Send.h"

namespace islet::test {

// Records the offer messages as "Message:Type[:flag]" lines, in the order they arrive.
class AdBus {
 public:
  // The handlers capture this, so the object must stay at one address for as long as they are
  // registered.
  AdBus() {
    for (SendType t : kTypes)
      Send::RegisterMsg(t, BroadcastCallBack::Make(this, static_cast<int>(t), [this, t](const Objs& objs) {
                          std::string line = EnumName(t);
                          // Messages may come without arguments, or with other types in these
                          // places; such parts are left out, so HireManager can be a bare name.
                          if (!objs->empty())
                            if (auto* type = std::any_cast<ADRewardType>(&(*objs)[0])) line += ":" + EnumName(*type);
                          if (objs->size() > 1)
                            if (auto* flag = std::any_cast<bool>(&(*objs)[1])) line += *flag ? ":true" : ":false";
                          lines.push_back(line);
                        }));
  }
  ~AdBus() {
    // Uses the same owner and number as the registration; the function is left empty.
    for (SendType t : kTypes) Send::UnregisterMsg(t, BroadcastCallBack::Make(this, static_cast<int>(t), {}));
  }
  std::vector<std::string> lines;

 private:
  static constexpr SendType kTypes[] = {SendType::ADRewardShow, SendType::ADRewardStateChange, SendType::AdRewardHide,
                                        SendType::AdRewardUse,  SendType::HireManager,         SendType::HireADCharacter};
};

}  // namespace islet::test
