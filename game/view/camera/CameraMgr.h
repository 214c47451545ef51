#pragma once
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Touch.h"
#include "game/model/bus/Objs.h"
#include "game/model/framework/Singleton.h"
#include "game/model/bus/Send.h"

namespace islet {

class Camera;
class Node;

// The player's view of the island: one orthographic camera that a finger drags over the
// ground and two fingers zoom between two sizes, kept inside a rectangle that grows as land
// is unlocked, and flown to points other parts ask for (a newly rescued worker). The view is
// controlled only while the HUD is open, so full-screen windows freeze it. The boot calls
// m_LateUpdate once a frame after every other update; each level load calls InitCamera.
class CameraMgr : public Singleton<CameraMgr> {
 public:
  static constexpr float CAMERA_CHANGE_TIME = 0.5f;
  static constexpr int CAMERA_MIN_ORTHSIZE = 13;
  static constexpr int CAMERA_MAX_ORTHSIZE = 18;
  static constexpr int CAMERA_ORTHSIZE_SPEED = 2;
  // World units the view moves for a drag over the whole screen width (or height).
  static constexpr float kDragRange = 15.0f;
  // Movement rectangle (min x, max x, min z, max z) by number of unlocked areas - 1.
  static constexpr std::array<std::array<float, 4>, 4> cameraMoveRange{{
      {-9, 1, -4, 4},
      {-9, 1, -10, 4},
      {-23, 1, -10, 4},
      {-23, 1, -10, 4},
  }};

  // Starts listening to AreaUnlock and CameraToPoint. Called once by the boot.
  void Init() { InitMsg(); }
  void Clear() { ClearMsg(); }
  void InitMsg();
  void ClearMsg();

  // Takes the scene's main camera; its position becomes the default and the target; the
  // rectangle follows the current world. A later call on the same camera (the reload after a
  // world switch) first puts it back at its authored start position and size, at rest. Without a main camera (logged) the view stays
  // uncontrolled until the next call.
  void InitCamera();
  // The rectangle for the current world's number of unlocked areas. A count outside the table
  // uses its nearest row (logged); without a world the rectangle is kept.
  void RefreshCameraRange();
  void OnAreaUnlock(const Objs& objs);
  // Flies the view over the payload's world position (its x and z; the height stays), outside
  // the rectangle too.
  void OnCameraToPoint(const Objs& objs);
  void m_LateUpdate() { UpdateCamera(); }
  // Drag, smoothing toward the target and pinch, only while CanCtrl.
  void UpdateCamera();
  // The camera exists and is enabled, and the HUD is open.
  bool CanCtrl() const;
  void ScaleViewMobile();
  // One zoom step of CAMERA_ORTHSIZE_SPEED out (add) or in, animated over CAMERA_CHANGE_TIME
  // and kept within the two sizes; replaces a zoom still under way. Ends the zoom step of the
  // guide when it runs. Nothing without a camera.
  void ChangeOrthSize(bool add);

  Camera* MainCamera() const { return m_camera.Get(); }
  bool InDrag() const { return inDrag; }
  float MinX() const { return min_x; }
  float MaxX() const { return max_x; }
  float MinZ() const { return min_z; }
  float MaxZ() const { return max_z; }
  const Vector3& DefaultPos() const { return defaultPos; }
  const Vector3& TargetPos() const { return targetPos; }
  // The row of cameraMoveRange in use; -1 before the first world.
  int RangeRow() const { return rangeRow; }
  // A pinch changes the finger distance by less than this fraction of the screen height: no
  // zoom step (two fingers held still do not zoom).
  static constexpr float kPinchDeadZone = 0.02f;

 private:
  // One smoothing step toward targetPos, skipped while the camera is at rest (see Rest).
  void Damp(Node& node);
  // The inputs of the last smoothing step when it changed neither the camera's place nor the
  // velocity: while they all hold, bit for bit, the step would do the same nothing again.
  struct Rest {
    bool valid = false;
    Vector3 local, target, velocity;
    float deltaTime = 0, smoothTime = 0;
    Vector3 parentPosition, parentScale;
    Quaternion parentRotation;
    bool Holds(const Node& node, const Vector3& target, const Vector3& vel, float dt, float smooth) const;
  } rest;
  bool inDrag = false;
  int rangeRow = -1;
  // The camera and its authored start, taken at the first InitCamera on it.
  Weak<Camera> startCamera;
  Vector3 startPos;
  float startSize = 0;
  float min_x = -5, max_x = 5, min_z = 0, max_z = 0;
  Weak<Camera> m_camera;
  Vector2 downPos;
  Vector2 inputPos;
  Vector3 defaultPos;
  Vector3 lastPos;
  Vector3 targetPos;
  Vector3 velocity;
  float smoothTime = 0.2f;
  Touch lastTouch1;
  Touch lastTouch2;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<CameraMgr> kListeners[];
};

}  // namespace islet
