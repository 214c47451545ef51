#pragma once
#include <string>
#include <vector>

namespace islet::client {

// Reads a PNG (or any picture stb_image reads) as RGBA with its colours premultiplied by their
// alpha, top row first, so that filtering never bleeds the colour of transparent pixels. False
// with `error` saying why when the file is missing or not a picture.
bool ReadImageRgba(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
                   std::string& error);

}  // namespace islet::client
