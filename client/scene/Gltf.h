#pragma once
// tinygltf as the client builds it: models carry flat colours and no images, and a model
// never reaches outside its own file (no file system: only the bytes given are read).
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <fstream>  // the header's writer names file streams even without the file system
#include <tiny_gltf.h>
