#pragma once
#include <string>
#include <vector>

namespace islet::app {

// `islet check`'s look at the models: every model a template under Prefab/ names is loaded as
// the window would load it. A problem names the file and what is wrong with it: missing,
// unreadable, a part the renderer looks for (the root named after the file; a character's
// limbs and hand), an animator state of a character's template with no clip of its name, or
// more triangles than its family's budget (the page carries every model). Empty when all is
// well.
std::vector<std::string> CheckModels();

}  // namespace islet::app
