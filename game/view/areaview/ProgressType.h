#pragma once

namespace islet {

// What a progress bar over the island follows: a task's making, or a fill marker's digging.
enum class ProgressType : int { Task = 0, FillIsland = 1 };

}  // namespace islet
