#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace islet {

// A jump between two places of the navigation mesh (land pieces, a bridge gap): the graph
// turns it into an off-mesh connection at its next scan. Agents whose path runs over it hand
// control to their link hook (see NavAgent) or cross it in a straight line.
class NavLink : public ComponentBase<NavLink> {
 public:
  static constexpr const char* kTypeName = "NavLink";

  // End points in the node's local space.
  const Vector3& Start() const { return start_; }
  void SetStart(const Vector3& p) { start_ = p; }
  const Vector3& End() const { return end_; }
  void SetEnd(const Vector3& p) { end_ = p; }
  // How far (horizontally) an end may lie from the mesh and still join it.
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  // Crossable both ways, or only from start to end.
  bool Bidirectional() const { return bidirectional_; }
  void SetBidirectional(bool b) { bidirectional_ = b; }

  // World positions of the ends (a link off any node reads its local points).
  Vector3 WorldStart() const;
  Vector3 WorldEnd() const;

  // Properties: "start" [x, y, z], "end" [x, y, z], "radius", "bidirectional".
  void Load(const nlohmann::json& props) override;

 private:
  Vector3 start_;
  Vector3 end_{0, 0, 1};
  float radius_ = 0.6f;
  bool bidirectional_ = true;
};

}  // namespace islet
