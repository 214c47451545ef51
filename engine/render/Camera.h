#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Ray.h"

namespace islet {

// The orthographic camera the world is seen through. It looks along its node's forward (+z
// local) with its up along the node's up; OrthographicSize is half the height of the view in
// world units, and the width follows the screen's aspect (Input's screen size). Screen points
// are pixels, origin bottom left; their z is the distance in front of the camera along its
// forward.
//
// Template properties: "orthographicSize" (default 5), "near" (0.3), "far" (1000).
class Camera : public ComponentBase<Camera, Behaviour> {
 public:
  static constexpr const char* kTypeName = "Camera";
  // The tag that marks the scene's main camera.
  static constexpr const char* kMainTag = "MainCamera";

  // The enabled camera tagged "MainCamera" that is active in the scene, else the first enabled
  // active camera, else null.
  static Camera* Main();

  float OrthographicSize() const { return orthographicSize_; }
  // Sizes at or below zero are refused (logged).
  void SetOrthographicSize(float size);
  float NearClip() const { return near_; }
  float FarClip() const { return far_; }
  // Screen width / height.
  float Aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The world point at screen (x, y) and distance z in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // The ray from the near plane at that screen point, along the camera's forward.
  Ray ScreenPointToRay(Vector2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  void Load(const nlohmann::json& props) override;

 private:
  float orthographicSize_ = 5;
  float near_ = 0.3f;
  float far_ = 1000;
};

}  // namespace islet
