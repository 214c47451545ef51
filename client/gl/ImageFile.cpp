/*
 * Decodes an image through stb_image into the caller's vector, then multiplies the colours by
 * alpha in place.
 */
#include "client/gl/ImageFile.h"

#include <stb_image.h>

namespace islet::client {

bool ReadImageRgba(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba,
                   std::string& error) {
  int channels = 0;
  // The 4 asks for four channels whatever the file holds; a picture without alpha gets 255.
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = path + ": " + (why ? why : "cannot be read");
    return false;
  }
  size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  rgba.assign(data, data + n);
  stbi_image_free(data);
  // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100.
  for (size_t i = 0; i < n; i += 4)
    for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<unsigned char>((rgba[i + k] * rgba[i + 3] + 127) / 255);
  return true;
}

}  // namespace islet::client
