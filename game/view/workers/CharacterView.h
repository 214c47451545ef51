#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/view/workers/CharacterBusHandlers.h"
#include "game/view/workers/CharacterCarrier.h"
#include "game/view/workers/CharacterPresenter.h"
#include "game/view/workers/CharacterSourceChooser.h"
#include "game/view/workers/CharacterWalker.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class Animator;
class CarryProxy;
class CharacterInfo;
class MaterialProxy;
class MoveProxy;
class Node;
class WorkerSceneNodes;

// Binds one worker to its scene object: the object's animator, its walking (MoveProxy) and
// carrying (CarryProxy) behaviours, and the parts that act for the worker there: the
// presenter (animations, tools), the carrier (the items on its back), the walker (walks over
// the navigation mesh), the source chooser (the walk to the source the plan chose) and the bus
// handlers. The operations the worker calls from many places are kept here and handed to their
// part.
// Created by the world view for every worker on the island; a plain object that does not own
// its scene object. The worker does not know its view: the views are found by worker (Of).
class CharacterView {
 public:
  // Finds the template's parts; adds the walking, carrying and inspection behaviours when the
  // template lacks them.
  explicit CharacterView(Node* itemGO);
  virtual ~CharacterView();
  CharacterView(const CharacterView&) = delete;
  CharacterView& operator=(const CharacterView&) = delete;

  // Binds the worker: hides the object, registers the arrival callback and the bus handlers,
  // and 0.2 s later places and shows it (SetStartPos).
  virtual void SetData(CharacterInfo* info);
  // Presents the active state (CharacterPresenter::RefreshActiveState).
  virtual void RefreshActiveState();
  virtual Routine SetStartPos();
  void InitMsg() { busHandlers.InitMsg(); }
  void ClearMsg() { busHandlers.ClearMsg(); }
  // Unbinds: the handlers go, the worker is no longer shown by this view. The world view calls
  // it before the worker's scene goes away.
  void ClearData();

  // Presents the worker's state and starts the state's walk; only for a working worker.
  void RefreshState();
  void m_Update() { presenter.m_Update(); }

  void GetMaterial(MaterialType type) { carrier.GetMaterial(type); }
  void ClearAllCarry() { carrier.ClearAllCarry(); }
  void ThrowCopperToForge() { carrier.ThrowCopperToForge(); }
  void ClearMaterialReserve() { sources.ClearMaterialReserve(); }
  MaterialProxy* GetCollectMaterialProxy() const { return sources.GetCollectMaterialProxy(); }
  void OnMoveStateChanged() { walker.OnMoveStateChanged(); }

  Node* ItemGO() const { return itemGO.Get(); }
  CharacterInfo* GetCharacterInfo() const { return characterInfo; }
  // The bound worker's scene; null while unbound or before the world has a shown one.
  WorkerSceneNodes* Scene() const;
  // The view the worker was bound to last (SetData) and that is still bound to it; null when
  // none is.
  static CharacterView* Of(const CharacterInfo& worker);
  // Bound to a working worker.
  bool InAction() const;
  Animator* Anim() const { return anim; }
  MoveProxy* GetMoveProxy() const { return moveProxy; }
  CarryProxy* GetCarryProxy() const { return carryProxy; }

  CharacterPresenter& Presenter() { return presenter; }
  CharacterCarrier& Carrier() { return carrier; }
  CharacterWalker& Walker() { return walker; }
  CharacterSourceChooser& Sources() { return sources; }

 private:
  Weak<Node> itemGO;
  CharacterInfo* characterInfo = nullptr;
  // In the order their components are found and added to the object.
  Animator* anim = nullptr;
  MoveProxy* moveProxy = nullptr;
  CarryProxy* carryProxy = nullptr;
  CharacterPresenter presenter;
  CharacterCarrier carrier;
  CharacterWalker walker;
  CharacterSourceChooser sources;
  CharacterBusHandlers busHandlers;
  RoutineHandle startPosRoutine;
};

}  // namespace islet
