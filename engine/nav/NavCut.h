#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace islet {

class NavAgent;
class NavGraph;

enum class NavCutShape { Cylinder, Box };

template <>
struct EnumInfo<NavCutShape> {
  static constexpr std::pair<NavCutShape, std::string_view> kEntries[] = {{NavCutShape::Cylinder, "cylinder"},
                                                                         {NavCutShape::Box, "box"}};
};

// Cuts its area out of the navigation mesh while it is enabled on an active node: standing
// workers and some scene objects carry one. Toggling it (or moving its node) changes only the
// mesh tiles it covers; the change reaches path queries at the start of the next frame (or a
// frame later when many cuts change at once). The hole is widened by the graph's agent radius
// so that agents keep their bodies clear of it.
//
// A cut on the same node as a NavAgent never cuts that agent off: it is kept out of the mesh
// while its agent is moving, whatever its enabled flag says, and the agent plans only once its
// own hole has left the mesh.
class NavCut : public ComponentBase<NavCut, Behaviour> {
 public:
  static constexpr const char* kTypeName = "NavCut";

  NavCut() = default;
  // A copy starts uncarved and unbound.
  NavCut(const NavCut& o);
  ~NavCut() override;

  NavCutShape Shape() const { return shape_; }
  void SetShape(NavCutShape s) { shape_ = s; }
  // Cylinder: radius and height (centred on the centre). Box: full size along the local axes
  // (turned with the node about the vertical axis only).
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h; }
  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }

  // True while its hole is on (or being put on) the current mesh.
  bool IsCarved() const { return obstacle_ != 0; }
  // True while the mesh still has to catch up with its last change.
  bool ChangePending() const { return inFlight_; }
  // Whether the cut wants its hole now: enabled, on an active node, and its agent not moving.
  bool WantsCarved() const;

  // Properties: "shape" ("cylinder" or "box"), "radius", "height", "size" [x, y, z],
  // "center" [x, y, z], "enabled".
  void Load(const nlohmann::json& props) override;

  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class NavAgent;
  friend class NavGraph;
  friend class NavWorld;

  Weak<NavAgent> agent_;
  NavCutShape shape_ = NavCutShape::Cylinder;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vector3 size_{1, 2, 1};
  Vector3 center_;
  // Carve bookkeeping, kept by the graph.
  Weak<NavGraph> graph_;
  uint64_t generation_ = 0;
  uint32_t obstacle_ = 0;
  Vector3 carvedAt_;
  bool inFlight_ = false;
  bool listed_ = false;
};

}  // namespace islet
