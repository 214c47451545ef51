/*
 * Hands the pixels to stb_image_write as packed rows, each width * 3 bytes long.
 */
#include "client/gl/PngFile.h"

#include <stb_image_write.h>

namespace islet::client {

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace islet::client
