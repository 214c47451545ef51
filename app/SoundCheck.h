#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace islet::app {

// The content check of the sounds: every sound the game names (SoundCatalog) exists under
// the content root, decodes, and lasts between 0.05 s and its kind's limit. One line per
// problem, naming the file; empty when all is well.
std::vector<std::string> CheckSounds();
// Prints the sounds' part of `islet check` ("sounds: no problem", or the count and a line per
// problem); returns whether there was none.
bool ReportSounds(std::ostream& out);

}  // namespace islet::app
