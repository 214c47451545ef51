#pragma once
#include <vector>

#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

namespace islet::nav_detail {

// Area and flag of walkable polygons and links.
constexpr unsigned short kWalkFlag = 1;

// The tile cache keeps its layers uncompressed: our meshes are small, and a copy is the
// cheapest codec there is.
class CopyCompressor : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

// Off-mesh connections in Detour's flat arrays, handed to every tile as it is built.
struct OffMeshArrays {
  std::vector<float> verts;  // start xyz, end xyz per link
  std::vector<float> radii;
  std::vector<unsigned short> flags;
  std::vector<unsigned char> areas;
  std::vector<unsigned char> dirs;
  std::vector<unsigned int> userIds;  // index of the link in the graph's list
  int Count() const { return static_cast<int>(radii.size()); }
  void Clear();
};

// Marks walkable polygons with the walk flag and attaches the links to each built tile.
class MeshProcess : public dtTileCacheMeshProcess {
 public:
  explicit MeshProcess(const OffMeshArrays& links) : links_(links) {}
  void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas,
               unsigned short* polyFlags) override;

 private:
  const OffMeshArrays& links_;
};

}  // namespace islet::nav_detail
