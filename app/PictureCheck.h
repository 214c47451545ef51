#pragma once
#include <string>
#include <vector>

namespace islet::app {

// The pictures the UI sprites name (the "image" of each sprite of Atlas/UI: skin pieces and
// icons) that cannot be drawn: an image atlas that is missing or unreadable, a sprite it
// lacks, or its PNG file missing. One line per sprite, naming it and what is missing; empty
// when every picture is there. The window draws such a sprite as its plain stand-in.
std::vector<std::string> CheckPictures();

}  // namespace islet::app
