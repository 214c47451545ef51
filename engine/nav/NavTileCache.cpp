/*
 * Supplies the two hooks the Detour tile cache calls for its tiles: a codec that copies bytes
 * unchanged, and a step that flags polygons and adds the links. MeshProcess keeps a reference to
 * the link arrays, so they must outlive it, and changed links reach only tiles built afterwards.
 */
#include "engine/nav/NavTileCache.h"

#include <cstring>

#include <recastnavigation/DetourNavMeshBuilder.h>

namespace islet::nav_detail {

dtStatus CopyCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                  const int maxCompressedSize, int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus CopyCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                    unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

// Count() reads `radii` alone, so the arrays must be emptied together to stay in step.
void OffMeshArrays::Clear() {
  verts.clear();
  radii.clear();
  flags.clear();
  areas.clear();
  dirs.clear();
  userIds.clear();
}

void MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i)
    polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
  if (links_.Count() == 0) return;
  // Detour gets bare pointers here, so the arrays must not grow or shrink until the tile's data is
  // built.
  params->offMeshConVerts = links_.verts.data();
  params->offMeshConRad = links_.radii.data();
  params->offMeshConFlags = links_.flags.data();
  params->offMeshConAreas = links_.areas.data();
  params->offMeshConDir = links_.dirs.data();
  params->offMeshConUserID = links_.userIds.data();
  params->offMeshConCount = links_.Count();
}

}  // namespace islet::nav_detail
