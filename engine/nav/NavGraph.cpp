#include "engine/nav/NavGraph.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshStore.h"
#include "engine/assets/JsonProps.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavTileCache.h"
#include "engine/nav/NavWorld.h"

namespace islet {
namespace {

using nav_detail::kWalkFlag;

constexpr int kLayersPerTile = 4;
constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolys = 256;
// The tile cache drops tiles when one batch of requests touches more than it can list; eight
// cuts of at most eight tiles each stay inside its limit.
constexpr int kRequestsPerBatch = 8;

NavMeshStore* g_store = nullptr;

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

Node* TreeRoot(Node* n) {
  while (n && n->Parent()) n = n->Parent();
  return n;
}

std::string Describe(const Node* n) { return n ? n->Path() : std::string("<none>"); }

// Where a carved cut's centre is now, for telling whether it moved. A centred cut (most are)
// is at its node's kept world position, composed once until the node moves rather than every
// frame; it differs from the centre composed through the node at most in the sign of a zero,
// which no distance sees.
Vector3 CarvedCentre(const NavCut& cut) {
  const Node* node = cut.GetNode();
  return cut.Center() == Vector3::Zero() ? node->Position() : node->TransformPoint(cut.Center());
}

// The walkable triangles of one scan, in world space.
struct ScanGeometry {
  std::vector<float> verts;  // x, y, z of each vertex
  std::vector<int> tris;     // three vertex indices for each triangle
  float bmin[3] = {}, bmax[3] = {};
  int VertCount() const { return static_cast<int>(verts.size() / 3); }
  int TriCount() const { return static_cast<int>(tris.size() / 3); }
};

// Recast's and Detour's parameters for one scan.
struct ScanConfig {
  // One tile's rasterisation, border included. Its bounds are the whole scan's, the top
  // raised by an agent's height so that an agent standing on the highest surface fits;
  // TileConfig narrows them to one tile.
  rcConfig recast{};
  dtTileCacheParams cache{};
  dtNavMeshParams mesh{};
  float tileWorld = 0;  // side of a tile in world units
  // The tile grid: tiles lie on a grid fixed in the world, so that a tile means the same
  // place at every scan: tile (x, y) starts x and y tiles from gridOrigin along the world's x
  // and z. The origin lies half a cell off the world's, so cell centres fall on the round
  // coordinates the content is laid out on and no straight walk along one runs on a tile
  // edge. Detour's y runs along the world's z.
  float gridOrigin = 0;
  int tileX0 = 0, tileY0 = 0;  // the first tile
  int tilesX = 0, tilesY = 0;
};

// What one tile's rasterisation reads: its configuration and the triangles that reach into
// it, in scan order. A tile whose input is the same as at the last scan has the same layers.
struct TileInput {
  rcConfig config{};
  std::vector<float> tris;  // nine coordinates per triangle
  bool operator==(const TileInput& o) const {
    return std::memcmp(&config, &o.config, sizeof config) == 0 && tris == o.tris;
  }
};
using TileKey = std::pair<int, int>;

// Whether the settings can make a mesh at all: cells of some size, tiles small enough for
// the cache's byte-sized layer coordinates, room for at least one cut.
bool SettingsBuildable(const NavGraphSettings& s) {
  return s.cellSize > 0 && s.cellHeight > 0 && s.tileSize >= 8 && s.tileSize <= 250 && s.maxObstacles >= 1;
}

// Gathers the triangles of the NavSurface components on the active nodes under `root`.
//  root  the top of the scanned tree
//  geo   receives the triangles and their bounds (empty before)
// Returns how many surfaces were read. geo.tris stays empty, and its bounds zero, when none
// of them gave a triangle: there is nothing to build.
int CollectSurfaces(Node& root, ScanGeometry& geo) {
  int count = 0;
  for (NavSurface* s : root.GetComponentsInChildren<NavSurface>()) {
    if (!s->GetNode()->ActiveInHierarchy()) continue;
    s->AppendTriangles(geo.verts, geo.tris);
    ++count;
  }
  if (!geo.tris.empty()) rcCalcBounds(geo.verts.data(), geo.VertCount(), geo.bmin, geo.bmax);
  return count;
}

// Derives the build parameters from the settings and the extent of the geometry: agent sizes
// in cells, a tile grid covering the bounds, and mesh tile and polygon reference bits.
//  s    settings that SettingsBuildable accepts
//  geo  collected geometry with at least one triangle
// Cannot fail; Detour judges the parameters when the mesh is created.
ScanConfig Configure(const NavGraphSettings& s, const ScanGeometry& geo) {
  ScanConfig c;
  rcConfig& cfg = c.recast;
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // Erosion and the layer split look this many cells beyond the tile's edge.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  rcVcopy(cfg.bmin, geo.bmin);
  rcVcopy(cfg.bmax, geo.bmax);
  cfg.bmax[1] += s.agentHeight;
  c.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float g = c.gridOrigin = cfg.cs * 0.5f;
  c.tileX0 = static_cast<int>(std::floor((geo.bmin[0] - g) / c.tileWorld));
  c.tileY0 = static_cast<int>(std::floor((geo.bmin[2] - g) / c.tileWorld));
  c.tilesX = std::max(1, static_cast<int>(std::ceil((geo.bmax[0] - g) / c.tileWorld)) - c.tileX0);
  c.tilesY = std::max(1, static_cast<int>(std::ceil((geo.bmax[2] - g) / c.tileWorld)) - c.tileY0);
  // Heights count from the lowest surface.
  const float orig[3] = {g, geo.bmin[1], g};

  dtTileCacheParams& tcp = c.cache;
  rcVcopy(tcp.orig, orig);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = c.tilesX * c.tilesY * kLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;

  // A polygon reference holds 22 bits for tile and polygon; the tiles take what they need.
  const int tileBits = std::min(Log2(NextPow2(c.tilesX * c.tilesY * kLayersPerTile)), 14);
  dtNavMeshParams& nmp = c.mesh;
  rcVcopy(nmp.orig, orig);
  nmp.tileWidth = c.tileWorld;
  nmp.tileHeight = c.tileWorld;
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << (22 - tileBits);
  return c;
}

// The rasterisation of tile (tx, ty) of the world's grid: the scan's, bounded by that tile and
// its border. The same tile gets the same bounds at every scan.
rcConfig TileConfig(const ScanConfig& c, int tx, int ty) {
  const rcConfig& all = c.recast;
  rcConfig tc = all;
  const float border = static_cast<float>(all.borderSize) * all.cs;
  tc.bmin[0] = c.gridOrigin + static_cast<float>(tx) * c.tileWorld - border;
  tc.bmin[2] = c.gridOrigin + static_cast<float>(ty) * c.tileWorld - border;
  tc.bmax[0] = c.gridOrigin + static_cast<float>(tx + 1) * c.tileWorld + border;
  tc.bmax[2] = c.gridOrigin + static_cast<float>(ty + 1) * c.tileWorld + border;
  return tc;
}

// The input of the tile that `tc` rasterises (TileConfig): the triangles whose bounds reach
// into its bounds, border included.
TileInput InputOf(const rcConfig& tc, const ScanGeometry& geo) {
  TileInput in;
  in.config = tc;
  for (size_t t = 0; t < geo.tris.size(); t += 3) {
    float lo[3], hi[3];
    rcVcopy(lo, &geo.verts[static_cast<size_t>(geo.tris[t]) * 3]);
    rcVcopy(hi, lo);
    for (size_t k = 1; k < 3; ++k) {
      const float* v = &geo.verts[static_cast<size_t>(geo.tris[t + k]) * 3];
      rcVmin(lo, v);
      rcVmax(hi, v);
    }
    if (hi[0] < tc.bmin[0] || lo[0] > tc.bmax[0] || hi[2] < tc.bmin[2] || lo[2] > tc.bmax[2]) continue;
    for (size_t k = 0; k < 3; ++k) {
      const float* v = &geo.verts[static_cast<size_t>(geo.tris[t + k]) * 3];
      in.tris.insert(in.tris.end(), v, v + 3);
    }
  }
  return in;
}

// Reads the NavLink components on the active nodes under `root`. Links are baked into the
// tiles as they are built, so they are read before the first tile.
//  links    receives each link as found (empty before)
//  offMesh  receives the same links in Detour's arrays (empty before), each with its index in
//           `links` as user id
// Cannot fail: whether the ends touch the mesh is only known once it is built (CheckLinks).
void BakeLinks(Node& root, std::vector<NavBakedLink>& links, nav_detail::OffMeshArrays& offMesh) {
  for (NavLink* l : root.GetComponentsInChildren<NavLink>()) {
    if (!l->GetNode()->ActiveInHierarchy()) continue;
    NavBakedLink b{Weak<NavLink>(l), l->GetNode()->Path(), l->WorldStart(), l->WorldEnd(), l->Radius(),
                   l->Bidirectional()};
    for (const Vector3& p : {b.start, b.end}) {
      offMesh.verts.push_back(p.x);
      offMesh.verts.push_back(p.y);
      offMesh.verts.push_back(p.z);
    }
    offMesh.radii.push_back(b.radius);
    offMesh.flags.push_back(kWalkFlag);
    offMesh.areas.push_back(DT_TILECACHE_WALKABLE_AREA);
    offMesh.dirs.push_back(b.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    offMesh.userIds.push_back(static_cast<unsigned int>(links.size()));
    links.push_back(std::move(b));
  }
}

// The Recast fields of one tile build, freed when the build ends however it ends.
struct TileFields {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();

  TileFields() = default;
  TileFields(const TileFields&) = delete;
  TileFields& operator=(const TileFields&) = delete;
  ~TileFields() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightfieldLayerSet(layers);
  }
};

// The cache's header for layer `index` of tile (tx, ty).
dtTileCacheLayerHeader LayerHeader(const rcHeightfieldLayer& layer, int tx, int ty, int index) {
  dtTileCacheLayerHeader header{};
  header.magic = DT_TILECACHE_MAGIC;
  header.version = DT_TILECACHE_VERSION;
  header.tx = tx;
  header.ty = ty;
  header.tlayer = index;
  rcVcopy(header.bmin, layer.bmin);
  rcVcopy(header.bmax, layer.bmax);
  header.width = static_cast<unsigned char>(layer.width);
  header.height = static_cast<unsigned char>(layer.height);
  header.minx = static_cast<unsigned char>(layer.minx);
  header.maxx = static_cast<unsigned char>(layer.maxx);
  header.miny = static_cast<unsigned char>(layer.miny);
  header.maxy = static_cast<unsigned char>(layer.maxy);
  header.hmin = static_cast<unsigned short>(layer.hmin);
  header.hmax = static_cast<unsigned short>(layer.hmax);
  return header;
}

template <class T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <class T>
void PutAll(std::string& out, const std::vector<T>& v) {
  Put(out, static_cast<uint64_t>(v.size()));
  out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

// The store's key for a first scan's layers: exactly what they are rasterised from, the
// settings that shape a tile's rasterisation and every walkable triangle in scan order (the
// tile grid and each tile's bounds follow from these).
std::string StoreKey(const NavGraphSettings& s, const ScanGeometry& geo) {
  std::string key = "nav layers 1\n";
  for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope}) Put(key, f);
  Put(key, static_cast<int32_t>(s.tileSize));
  PutAll(key, geo.verts);
  PutAll(key, geo.tris);
  return key;
}

// The size of a cache layer that CopyCompressor made from `header`'s grid: the header, then a
// height, an area and a connection byte for each cell.
size_t LayerSize(const dtTileCacheLayerHeader& header) {
  const size_t headerSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t{3};
  return headerSize + static_cast<size_t>(header.width) * header.height * 3;
}

// The layers of tile (tx, ty) in `cache`, in layer order.
std::vector<const dtCompressedTile*> LayersAt(const dtTileCache& cache, int tx, int ty) {
  dtCompressedTileRef refs[kLayersPerTile];
  const int n = cache.getTilesAt(tx, ty, refs, kLayersPerTile);
  std::vector<const dtCompressedTile*> layers;
  for (int i = 0; i < n; ++i)
    if (const dtCompressedTile* t = cache.getTileByRef(refs[i])) layers.push_back(t);
  std::sort(layers.begin(), layers.end(),
            [](const dtCompressedTile* a, const dtCompressedTile* b) { return a->header->tlayer < b->header->tlayer; });
  return layers;
}

// What the store keeps of a scan: for each tile that some triangle reaches into, its place
// (two int32), its layer count (uint32), then each layer's size (uint32) and bytes.
std::string LayerBytes(const dtTileCache& cache, const std::map<TileKey, TileInput>& inputs) {
  std::string out;
  for (const auto& [at, input] : inputs) {
    if (input.tris.empty()) continue;
    const auto layers = LayersAt(cache, at.first, at.second);
    Put(out, static_cast<int32_t>(at.first));
    Put(out, static_cast<int32_t>(at.second));
    Put(out, static_cast<uint32_t>(layers.size()));
    for (const dtCompressedTile* t : layers) {
      Put(out, static_cast<uint32_t>(t->dataSize));
      out.append(reinterpret_cast<const char*>(t->data), static_cast<size_t>(t->dataSize));
    }
  }
  return out;
}

// Layers a store handed back (LayerBytes): where each tile's layers lie in `bytes`, in layer
// order.
using LayerSpans = std::vector<std::pair<size_t, size_t>>;  // offset and size of each layer
struct KeptLayers {
  std::string bytes;
  std::map<TileKey, LayerSpans> tiles;
};

// Reads what LayerBytes wrote. Nothing when the bytes are not that: a record cut short, a tile
// twice, too many layers, or a layer whose header does not name its own
// place, version and size.
std::optional<KeptLayers> ReadKept(std::string bytes) {
  KeptLayers kept;
  kept.bytes = std::move(bytes);
  const std::string& b = kept.bytes;
  size_t at = 0;
  auto take = [&](auto& v) {
    if (b.size() - at < sizeof v) return false;
    std::memcpy(&v, b.data() + at, sizeof v);
    at += sizeof v;
    return true;
  };
  while (at < b.size()) {
    int32_t tx = 0, ty = 0;
    uint32_t n = 0;
    if (!take(tx) || !take(ty) || !take(n) || n > kLayersPerTile) return std::nullopt;
    auto [it, fresh] = kept.tiles.try_emplace({tx, ty});
    if (!fresh) return std::nullopt;
    auto& layers = it->second;
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t size = 0;
      dtTileCacheLayerHeader header{};
      if (!take(size) || size < sizeof header || b.size() - at < size) return std::nullopt;
      std::memcpy(&header, b.data() + at, sizeof header);
      if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION || header.tx != tx ||
          header.ty != ty || header.tlayer != static_cast<int>(i) || LayerSize(header) != size)
        return std::nullopt;
      layers.emplace_back(at, size);
      at += size;
    }
  }
  return kept;
}

}  // namespace

// What the last scan leaves the next one: its cache and what each tile was rasterised from,
// its mesh and its links.
struct LastScan {
  std::unique_ptr<dtTileCache, void (*)(dtTileCache*)> cache{nullptr, dtFreeTileCache};
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh{nullptr, dtFreeNavMesh};
  std::map<TileKey, TileInput> inputs;
  nav_detail::OffMeshArrays links;
};

// The links a tile's mesh may hold: those starting within the tile's rasterisation bounds
// (`tc`, border included; Detour keeps those starting within the tile), each as the bits of
// all it is baked from, in link order.
std::vector<uint32_t> LinksFrom(const nav_detail::OffMeshArrays& links, const rcConfig& tc) {
  std::vector<uint32_t> out;
  auto bits = [&out](float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    out.push_back(b);
  };
  for (int i = 0; i < links.Count(); ++i) {
    const float* v = &links.verts[static_cast<size_t>(i) * 6];
    if (v[0] < tc.bmin[0] || v[0] > tc.bmax[0] || v[2] < tc.bmin[2] || v[2] > tc.bmax[2]) continue;
    for (int k = 0; k < 6; ++k) bits(v[k]);
    bits(links.radii[static_cast<size_t>(i)]);
    out.push_back(links.flags[static_cast<size_t>(i)]);
    out.push_back(links.areas[static_cast<size_t>(i)]);
    out.push_back(links.dirs[static_cast<size_t>(i)]);
    out.push_back(links.userIds[static_cast<size_t>(i)]);
  }
  return out;
}

// Whether a cut of `cache` (carved, being carved or being taken out) reaches into the bounds
// of `tc`: that tile's mesh may hold or lack its hole.
bool CutNear(const dtTileCache& cache, const rcConfig& tc) {
  for (int i = 0; i < cache.getObstacleCount(); ++i) {
    const dtTileCacheObstacle* o = cache.getObstacle(i);
    if (o->state == DT_OBSTACLE_EMPTY) continue;
    float lo[3], hi[3];
    cache.getObstacleBounds(o, lo, hi);
    if (hi[0] >= tc.bmin[0] && lo[0] <= tc.bmax[0] && hi[2] >= tc.bmin[2] && lo[2] <= tc.bmax[2]) return true;
  }
  return false;
}

// A copy of a mesh tile's data as Detour built it, before adding it to a mesh linked it: its
// links cleared and the ends of its off-mesh connections back where the connections say (a
// mesh moves them onto the polygons they land on). Adding the copy links it again.
unsigned char* UnlinkedCopy(const dtMeshTile& tile) {
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(tile.dataSize), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::memcpy(data, tile.data, static_cast<size_t>(tile.dataSize));
  const auto at = [&](const void* p) { return data + (static_cast<const unsigned char*>(p) - tile.data); };
  std::memset(at(tile.links), 0, sizeof(dtLink) * static_cast<size_t>(tile.header->maxLinkCount));
  auto* verts = reinterpret_cast<float*>(at(tile.verts));
  for (int i = 0; i < tile.header->offMeshConCount; ++i) {
    const dtOffMeshConnection& con = tile.offMeshCons[i];
    const dtPoly& poly = tile.polys[con.poly];
    std::memcpy(&verts[poly.verts[0] * 3], &con.pos[0], sizeof(float) * 3);
    std::memcpy(&verts[poly.verts[1] * 3], &con.pos[3], sizeof(float) * 3);
  }
  return data;
}

struct NavGraph::Impl {
  rcContext ctx{false};
  dtTileCacheAlloc alloc;
  nav_detail::CopyCompressor compressor;
  nav_detail::OffMeshArrays offMesh;
  nav_detail::MeshProcess process{offMesh};
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtTileCache* cache = nullptr;
  dtQueryFilter filter;
  bool obstacleLimitLogged = false;
  // What each tile of the cache was rasterised from.
  std::map<TileKey, TileInput> inputs;

  Impl() {
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
  }
  ~Impl() { Release(); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void Release() {
    dtFreeTileCache(cache);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    cache = nullptr;
    query = nullptr;
    mesh = nullptr;
    offMesh.Clear();
    inputs.clear();
  }

  // Allocates the mesh, its query and the tile cache and initialises them with `c`.
  // Returns false when memory runs out or Detour refuses the parameters; what was allocated
  // stays until Release.
  bool Create(const ScanConfig& c) {
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    cache = dtAllocTileCache();
    return mesh && query && cache && !dtStatusFailed(mesh->init(&c.mesh)) &&
           !dtStatusFailed(cache->init(&c.cache, &alloc, &compressor, &process)) &&
           !dtStatusFailed(query->init(mesh, kMaxQueryNodes));
  }

  // Builds tile (tx, ty) of the mesh: its heightfield layers go into the cache (which
  // rebuilds the tile from them whenever a cut changes), then the mesh tile of each is made.
  // The layers are copied from the last scan's cache when the tile's input is the same as
  // there, else from the store's when it has them, else rasterised from the geometry. The mesh
  // tiles are copied from the last scan's mesh too when, besides the layers, the links that may
  // start in the tile and the mesh's grid are the same and no cut reached into the tile.
  //  input     the tile's input (InputOf), kept for the next scan
  //  last      what the last scan left (a null cache: none)
  //  kept      the store's layers for this very geometry (null: none)
  //  rebuilt   counts a rasterised tile
  // Returns false when Recast or the cache fails; the tiles built before stay until Release.
  bool BuildTile(const ScanGeometry& geo, int tx, int ty, TileInput input, const LastScan& last,
                 const KeptLayers* kept, int& rebuilt) {
    const auto was = last.inputs.find({tx, ty});
    const bool same = last.cache && was != last.inputs.end() && was->second == input;
    const LayerSpans* keptLayers = nullptr;
    if (kept)
      if (auto k = kept->tiles.find({tx, ty}); k != kept->tiles.end()) keptLayers = &k->second;
    if (input.tris.empty()) {
      // Nothing reaches into it: no layers, as a rasterisation would find.
    } else if (same) {
      for (const dtCompressedTile* t : LayersAt(*last.cache, tx, ty))
        if (!AddLayer(t->data, t->dataSize)) return false;
    } else if (keptLayers) {
      for (auto [offset, size] : *keptLayers)
        if (!AddLayer(reinterpret_cast<const unsigned char*>(kept->bytes.data() + offset), static_cast<int>(size)))
          return false;
    } else {
      TileFields f;
      if (!Rasterize(input.config, geo, f) || !StoreLayers(*f.layers, tx, ty)) return false;
      ++rebuilt;
    }
    const bool copyMesh = same && last.mesh && SameGrid(*last.mesh) && !CutNear(*last.cache, input.config) &&
                          LinksFrom(last.links, input.config) == LinksFrom(offMesh, input.config);
    if (!copyMesh) cache->buildNavMeshTilesAt(tx, ty, mesh);
    else if (!CopyMeshTiles(*last.mesh, tx, ty)) return false;
    inputs[{tx, ty}] = std::move(input);
    return true;
  }

  // Whether `other` lays its tiles on this mesh's grid.
  bool SameGrid(const dtNavMesh& other) const {
    const dtNavMeshParams* a = mesh->getParams();
    const dtNavMeshParams* b = other.getParams();
    return std::memcmp(a->orig, b->orig, sizeof a->orig) == 0 && a->tileWidth == b->tileWidth &&
           a->tileHeight == b->tileHeight;
  }

  // The mesh tiles of (tx, ty) copied from `from`, in the order buildNavMeshTilesAt would make
  // them from this cache's layers (a layer that made no tile there makes none here). Returns
  // false when memory runs out or the mesh refuses a tile.
  bool CopyMeshTiles(const dtNavMesh& from, int tx, int ty) {
    dtCompressedTileRef refs[kLayersPerTile];
    const int n = cache->getTilesAt(tx, ty, refs, kLayersPerTile);
    for (int i = 0; i < n; ++i) {
      const dtCompressedTile* layer = cache->getTileByRef(refs[i]);
      const dtMeshTile* tile = layer ? from.getTileAt(tx, ty, layer->header->tlayer) : nullptr;
      if (!tile || !tile->header) continue;
      unsigned char* data = UnlinkedCopy(*tile);
      if (!data) return false;
      if (dtStatusFailed(mesh->addTile(data, tile->dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
      }
    }
    return true;
  }

  // A copy of one layer added to this cache. Returns false when the cache refuses it.
  bool AddLayer(const unsigned char* bytes, int size) {
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, bytes, static_cast<size_t>(size));
    if (dtStatusFailed(cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      return false;
    }
    return true;
  }

  // Recast's part of a tile: the triangles in a heightfield, the spans an agent cannot stand
  // on filtered out, the walkable area shrunk by the agent's radius and split into layers.
  //  tc  the tile's rasterisation (TileConfig)
  //  f   the tile's fields; f.layers holds the layers on success
  // Returns false when a field could not be allocated or a Recast step failed.
  bool Rasterize(const rcConfig& tc, const ScanGeometry& geo, TileFields& f) {
    if (!f.solid || !f.compact || !f.layers ||
        !rcCreateHeightfield(&ctx, *f.solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch))
      return false;
    std::vector<unsigned char> areas(static_cast<size_t>(geo.TriCount()), 0);
    rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, geo.verts.data(), geo.VertCount(), geo.tris.data(),
                            geo.TriCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), geo.VertCount(), geo.tris.data(), areas.data(),
                              geo.TriCount(), *f.solid, tc.walkableClimb))
      return false;
    rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *f.solid);
    rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *f.solid);
    rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *f.solid);
    return rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *f.solid, *f.compact) &&
           rcErodeWalkableArea(&ctx, tc.walkableRadius, *f.compact) &&
           rcBuildHeightfieldLayers(&ctx, *f.compact, tc.borderSize, tc.walkableHeight, *f.layers);
  }

  // The cache's part of a tile: its first kLayersPerTile layers added as cache tiles.
  // Returns false when a layer could not be built or added; the layers added before it stay.
  bool StoreLayers(const rcHeightfieldLayerSet& lset, int tx, int ty) {
    for (int i = 0; i < std::min(lset.nlayers, kLayersPerTile); ++i) {
      const rcHeightfieldLayer& layer = lset.layers[i];
      dtTileCacheLayerHeader header = LayerHeader(layer, tx, ty, i);
      unsigned char* data = nullptr;
      int size = 0;
      if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                               &data, &size)) ||
          dtStatusFailed(cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
        dtFree(data);
        return false;
      }
    }
    return true;
  }
};

NavGraph::NavGraph() : impl_(std::make_unique<Impl>()) {}
NavGraph::NavGraph(const NavGraph& o) : ComponentBase(o), settings_(o.settings_), impl_(std::make_unique<Impl>()) {}
NavGraph::~NavGraph() = default;

bool NavGraph::HasMesh() const { return impl_->mesh != nullptr; }
dtNavMesh* NavGraph::Mesh() const { return impl_->mesh; }
dtNavMeshQuery* NavGraph::Query() const { return impl_->query; }
const dtQueryFilter& NavGraph::Filter() const { return impl_->filter; }

int NavGraph::PolygonCount() const {
  const dtNavMesh* mesh = impl_->mesh;
  if (!mesh) return 0;
  int n = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh->getTile(i);
    if (t && t->header) n += t->header->polyCount - t->header->offMeshConCount;
  }
  return n;
}

int NavGraph::TileCount() const {
  const dtNavMesh* mesh = impl_->mesh;
  if (!mesh) return 0;
  int n = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh->getTile(i);
    if (t && t->header) ++n;
  }
  return n;
}

int NavGraph::CarvedCutCount() const {
  const dtTileCache* cache = impl_->cache;
  if (!cache) return 0;
  int n = 0;
  for (int i = 0; i < cache->getObstacleCount(); ++i) {
    unsigned char s = cache->getObstacle(i)->state;
    if (s == DT_OBSTACLE_PROCESSING || s == DT_OBSTACLE_PROCESSED) ++n;
  }
  return n;
}

bool NavGraph::Scan() {
  // The last scan's layers and mesh tiles serve the tiles whose input is still the same.
  LastScan last;
  last.cache.reset(std::exchange(impl_->cache, nullptr));
  last.mesh.reset(std::exchange(impl_->mesh, nullptr));
  last.inputs = std::move(impl_->inputs);
  last.links = impl_->offMesh;
  rebuiltTiles_ = 0;
  ForgetMesh();
  Node* root = TreeRoot(GetNode());
  if (!root) return false;
  const auto fail = [this](const std::string& why) {
    Log::Error("NavGraph " + Describe(GetNode()) + ": " + why);
    impl_->Release();
    return false;
  };
  if (!SettingsBuildable(settings_)) return fail("bad settings (cell sizes above 0, tileSize 8 to 250)");

  ScanGeometry geo;
  surfaceCount_ = CollectSurfaces(*root, geo);
  if (geo.tris.empty()) {
    Log::Warning("NavGraph " + Describe(GetNode()) + ": no walkable surface to scan");
    return false;
  }
  boundsMin_ = {geo.bmin[0], geo.bmin[1], geo.bmin[2]};
  boundsMax_ = {geo.bmax[0], geo.bmax[1], geo.bmax[2]};
  const ScanConfig cfg = Configure(settings_, geo);
  BakeLinks(*root, links_, impl_->offMesh);
  if (!impl_->Create(cfg)) return fail("Detour refused the mesh settings");
  // A first scan takes the layers the store kept for exactly this geometry, and keeps its own.
  std::string storeKey;
  std::optional<KeptLayers> kept;
  if (!last.cache && g_store) {
    storeKey = StoreKey(settings_, geo);
    if (auto bytes = g_store->Find(storeKey)) kept = ReadKept(std::move(*bytes));
  }
  for (int ty = cfg.tileY0; ty < cfg.tileY0 + cfg.tilesY; ++ty)
    for (int tx = cfg.tileX0; tx < cfg.tileX0 + cfg.tilesX; ++tx)
      if (!impl_->BuildTile(geo, tx, ty, InputOf(TileConfig(cfg, tx, ty), geo), last, kept ? &*kept : nullptr,
                            rebuiltTiles_))
        return fail("tile " + std::to_string(tx) + "," + std::to_string(ty) + " failed to build");
  if (!storeKey.empty() && rebuiltTiles_ > 0) g_store->Keep(storeKey, LayerBytes(*impl_->cache, impl_->inputs));

  CheckLinks();
  if (NavWorld* w = NavWorld::Find(); w && w->MainGraph() == this) ApplyCuts(w->Cuts(), INT_MAX);
  return true;
}

void NavGraph::UseStore(NavMeshStore* store) { g_store = store; }

void NavGraph::ForgetMesh() {
  impl_->Release();
  links_.clear();
  ClearInFlight();
  upToDate_ = true;
  ++generation_;
  ++revision_;
  boundsMin_ = boundsMax_ = Vector3::Zero();
  surfaceCount_ = 0;
}

void NavGraph::ClearInFlight() {
  for (auto& w : inFlight_)
    if (NavCut* c = w.Get()) c->inFlight_ = false;
  inFlight_.clear();
}

void NavGraph::CheckLinks() {
  linksOffMesh_.clear();
  for (const NavBakedLink& l : links_) {
    for (const Vector3& p : {l.start, l.end}) {
      const float ext[3] = {l.radius, settings_.agentMaxClimb, l.radius};
      dtPolyRef ref = 0;
      float nearest[3];
      impl_->query->findNearestPoly(&p.x, ext, &impl_->filter, &ref, nearest);
      const float dx = nearest[0] - p.x, dz = nearest[2] - p.z;
      if (ref == 0 || dx * dx + dz * dz > l.radius * l.radius) {
        Log::Warning("NavLink " + l.name + ": an end does not touch the navigation mesh");
        linksOffMesh_.push_back(l.name);
        break;
      }
    }
  }
}

std::optional<Vector3> NavGraph::NearestPoint(const Vector3& p) const {
  if (!impl_->query) return std::nullopt;
  dtPolyRef ref = 0;
  Vector3 out;
  impl_->query->findNearestPoly(&p.x, &settings_.searchExtents.x, &impl_->filter, &ref, &out.x);
  if (!ref) return std::nullopt;
  return out;
}

NavPath NavGraph::FindPath(const Vector3& from, const Vector3& to) const {
  NavPath result;
  dtNavMeshQuery* q = impl_->query;
  if (!q) return result;
  const float* ext = &settings_.searchExtents.x;
  dtPolyRef startRef = 0, endRef = 0;
  float startPt[3], endPt[3];
  q->findNearestPoly(&from.x, ext, &impl_->filter, &startRef, startPt);
  q->findNearestPoly(&to.x, ext, &impl_->filter, &endRef, endPt);
  if (!startRef || !endRef) return result;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  q->findPath(startRef, endRef, startPt, endPt, &impl_->filter, polys, &npolys, kMaxPathPolys);
  if (npolys == 0) return result;
  result.status = polys[npolys - 1] == endRef ? NavPathStatus::Complete : NavPathStatus::Partial;
  if (result.status == NavPathStatus::Partial)
    q->closestPointOnPoly(polys[npolys - 1], endPt, endPt, nullptr);
  float straight[kMaxPathPolys * 3];
  int nstraight = 0;
  q->findStraightPath(startPt, endPt, polys, npolys, straight, nullptr, nullptr, &nstraight, kMaxPathPolys);
  for (int i = 0; i < nstraight; ++i)
    result.points.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return result;
}

bool NavGraph::QueueCutChange(NavCut& cut, bool add) {
  dtTileCache* cache = impl_->cache;
  if (!add) {
    if (dtStatusFailed(cache->removeObstacle(cut.obstacle_))) return false;
    cut.obstacle_ = 0;
  } else {
    const Node* node = cut.GetNode();
    const Vector3 scale = node->LossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
    const Vector3 c = node->TransformPoint(cut.center_);
    const float pad = settings_.agentRadius;
    dtObstacleRef ref = 0;
    dtStatus st;
    if (cut.shape_ == NavCutShape::Cylinder) {
      const float h = cut.height_ * sy;
      const Vector3 bottom{c.x, c.y - h * 0.5f, c.z};
      st = cache->addObstacle(&bottom.x, cut.radius_ * std::max(sx, sz) + pad, h, &ref);
    } else {
      const Vector3 half{cut.size_.x * sx * 0.5f + pad, cut.size_.y * sy * 0.5f, cut.size_.z * sz * 0.5f + pad};
      const Vector3 fwd = node->Forward();
      st = cache->addBoxObstacle(&c.x, &half.x, std::atan2(fwd.x, fwd.z), &ref);
    }
    if (dtStatusFailed(st)) {
      if (dtStatusDetail(st, DT_OUT_OF_MEMORY) && !impl_->obstacleLimitLogged) {
        impl_->obstacleLimitLogged = true;
        Log::Warning("NavGraph " + Describe(GetNode()) + ": more cuts than maxObstacles; " +
                     Describe(node) + " is not carved");
      }
      return false;
    }
    cut.obstacle_ = ref;
    cut.graph_.Reset(this);
    cut.generation_ = generation_;
    cut.carvedAt_ = c;
  }
  upToDate_ = false;
  if (!cut.inFlight_) {
    cut.inFlight_ = true;
    inFlight_.emplace_back(&cut);
  }
  return true;
}

void NavGraph::ApplyCuts(const std::vector<NavCut*>& cuts, int maxTileBuilds) {
  if (!impl_->cache) return;
  enum class Op { Add, Remove, Move };
  std::vector<std::pair<NavCut*, Op>> changes;
  for (NavCut* cut : cuts) {
    bool here = cut->obstacle_ != 0 && cut->graph_.Get() == this && cut->generation_ == generation_;
    if (cut->obstacle_ != 0 && !here) {  // its hole went with an older mesh
      cut->obstacle_ = 0;
      cut->inFlight_ = false;
    }
    const bool want = cut->WantsCarved();
    if (want && !here) changes.emplace_back(cut, Op::Add);
    else if (!want && here) changes.emplace_back(cut, Op::Remove);
    else if (want && here && (CarvedCentre(*cut) - cut->carvedAt_).SqrMagnitude() > 1e-4f)
      changes.emplace_back(cut, Op::Move);
  }
  size_t next = 0;
  for (int builds = 0; builds < maxTileBuilds; ++builds) {
    if (upToDate_) {
      int queued = 0;
      for (; next < changes.size() && queued < kRequestsPerBatch; ++next) {
        auto [cut, op] = changes[next];
        if (op != Op::Add && !QueueCutChange(*cut, false)) break;
        if (op != Op::Remove) QueueCutChange(*cut, true);
        ++queued;
      }
      if (queued == 0) break;
    }
    impl_->cache->update(0, impl_->mesh, &upToDate_);
    ++revision_;
    if (upToDate_) ClearInFlight();
  }
}

void NavGraph::DropCut(NavCut& cut) {
  if (cut.obstacle_ == 0 || cut.generation_ != generation_ || !impl_->cache) return;
  // A full request queue empties once the pending tiles are rebuilt.
  for (int i = 0; i < 1024 && !QueueCutChange(cut, false); ++i) {
    impl_->cache->update(0, impl_->mesh, &upToDate_);
    ++revision_;
  }
  cut.inFlight_ = false;
}

void NavGraph::Load(const nlohmann::json& props) {
  NavGraphSettings& s = settings_;
  ReadProp(props, "cellSize", s.cellSize, kTypeName);
  ReadProp(props, "cellHeight", s.cellHeight, kTypeName);
  ReadProp(props, "agentRadius", s.agentRadius, kTypeName);
  ReadProp(props, "agentHeight", s.agentHeight, kTypeName);
  ReadProp(props, "agentMaxClimb", s.agentMaxClimb, kTypeName);
  ReadProp(props, "agentMaxSlope", s.agentMaxSlope, kTypeName);
  ReadProp(props, "tileSize", s.tileSize, kTypeName);
  ReadProp(props, "searchExtents", s.searchExtents, kTypeName);
  ReadProp(props, "maxObstacles", s.maxObstacles, kTypeName);
  ReadProp(props, "maxTileBuildsPerFrame", s.maxTileBuildsPerFrame, kTypeName);
}

void NavGraph::OnEnable() { NavWorld::Instance().AddGraph(this); }

void NavGraph::OnDisable() {
  if (NavWorld* w = NavWorld::Find()) w->RemoveGraph(this);
}

ISLET_REGISTER_COMPONENT(NavGraph);

}  // namespace islet
