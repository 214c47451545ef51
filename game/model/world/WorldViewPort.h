#pragma once

namespace islet {

class WorldInfo;

// The scene of the loaded world as the world manager drives it, without knowing it: the view
// side implements it (WorldViewHost) and the boot hands one to the world manager, which owns
// it, loads, updates and drops it at the moments the world's state is loaded, run and replaced.
// Its node and view are the view side's to ask for (WorldViewHost). Without one the world runs
// headless.
class WorldViewPort {
 public:
  virtual ~WorldViewPort() = default;

  // Takes the world template "World_<worldIndex>" and binds a view to `world`; a view still
  // loaded is cleared first. A missing template is logged and leaves no view.
  virtual void LoadView(int worldIndex, WorldInfo* world) = 0;
  // Clears the view, which refers to a state about to be replaced; the node stays.
  virtual void DropView() = 0;
  // Clears the view and takes the world node out of the scene.
  virtual void DropWorld() = 0;
  // One frame of the view, after the world's own.
  virtual void UpdateView() = 0;
  // A view is loaded.
  virtual bool HasView() const = 0;
};

}  // namespace islet
