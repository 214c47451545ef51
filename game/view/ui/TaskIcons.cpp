/*
 * Builds picture names from task ids and capitalises names for display.
 */
#include "game/view/ui/TaskIcons.h"

#include <fmt/format.h>

namespace islet {

// Two digits is a minimum: 200 gives "M100".
std::string TaskIcons::CreateIcon(int taskId) { return fmt::format("M{:02d}", taskId - 100); }

std::string TaskIcons::Capitalize(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace islet
