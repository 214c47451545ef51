#pragma once
#include <string>
#include <vector>

namespace islet::refdata {

// Checks the loaded tables as a whole: that every table loaded cleanly, the world row 0, the
// warehouse and backpack rows, the task ids and their order, every task name the game keys on,
// the levels those names allow, the costs, and that every precondition can be met in play
// (no cycle, no condition out of reach). Each broken constraint is logged as one error and
// returned; an empty result means the content makes a whole game.
std::vector<std::string> Validate();

}  // namespace islet::refdata
