#pragma once
#include "engine/core/Object.h"

namespace islet {

class Node;
class TaskInfo;
class WorldView;

// The current construction of the loaded world: the node standing for it (the building, a
// translucent preview of a first build, or the workbench for a tool), the build panel over it
// and the progress bars over it and over the fill sign. The area views name the site when a
// task becomes current; the world manager asks for the panel and the bars. Part of the
// WorldView.
class ConstructionSite {
 public:
  // Height of the build panel and the progress bar over their site, and over the fill sign.
  static constexpr float kPanelHeight = 4.0f;
  static constexpr float kToolPanelHeight = 3.0f;
  static constexpr float kFillBarHeight = 3.5f;
  static constexpr float kLevelUpFxTime = 2.0f;

  explicit ConstructionSite(WorldView& world);

  // The build panel "UI"/"BuildUI" over the current site (the workbench for a tool task).
  void CreateBuildUI(TaskInfo* task);
  void ClearBuildUI();
  // The progress bar "UI"/"BuildProgressBar" over the current site.
  void CreateProgressUI(TaskInfo* task);
  // The same bar over the current fill sign.
  void CreateFillIslandProgressUI();
  void SetTaskToWorkBench(TaskInfo* task);
  // isClear: the task completed; the level-up effect plays and the site is released (a
  // first-build preview is destroyed). Otherwise the task became current: its building, or
  // a translucent preview of it when it never completed, becomes the site.
  void SetCurTaskGO(Node* taskGO, TaskInfo* task, bool isClear);
  // A visual-only copy of `taskGO` under the world node drawn with "Materials/Lucency": only
  // renderers stay, particle nodes are off.
  void CopyCurTaskGO(Node* taskGO);

  // The node standing for the current construction; null when none.
  Node* CurTaskGO() const { return curTaskGO.Get(); }
  Node* BuildUIGO() const { return buildUI.Get(); }

 private:
  // The site of the current task, the workbench when there is none (warned).
  Node* SiteOrWorkbench(const char* what) const;

  WorldView& world;
  Weak<Node> curTaskGO;
  // The preview copy this site made (CurTaskGO while it is current); destroyed before the next.
  Weak<Node> taskCopyGO;
  Weak<Node> buildUI;
  Weak<Node> progressUI;
};

}  // namespace islet
