#pragma once
#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"

namespace islet::app {

// A stored value as the tools print it: integers and floats as numbers (a float as its
// shortest text, 0.3 and not 0.30000001192092896), strings as strings; a float that is not
// finite as null.
nlohmann::json PrefsValueToJson(const PrefsValue& v);

}  // namespace islet::app
