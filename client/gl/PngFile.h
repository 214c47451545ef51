#pragma once
#include <string>
#include <vector>

namespace islet::client {

// Writes RGB pixels (top row first) as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace islet::client
