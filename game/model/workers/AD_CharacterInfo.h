#pragma once
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/model/workers/CharacterInfo.h"

namespace islet {

// The extra worker hired for a while through a rewarded advertisement. The world creates it
// with the index after the last ordinary worker and counts it only while it is hired. It
// follows the CarWorker offer over the bus itself, so that a world without a view offers,
// hires and ends it as a shown one does: offered (ADRewardShow with true), hired
// (HireADCharacter), ended (AdRewardHide). Its view only shows it.
class AD_CharacterInfo : public CharacterInfo {
 public:
  explicit AD_CharacterInfo(int index) : CharacterInfo(index) { characterType = islet::CharacterType::AD; }
  // Stops following the offer.
  ~AD_CharacterInfo() override;

  // Active at once, without a state switch and without storing anything.
  void Init() {
    activeState = CharacterActiveState::InAction;
    offered = true;
    LoadChanged();
  }
  // Joins the world's workers, starting in Idle (a first hire walks to its birth point), then
  // starts listening.
  void Hire();
  // Leaves the world's work: no task, out of the steel cycle, load dropped, its own
  // warehouse reservations released (the other workers' stay), back to Idle.
  void Clear();

  // Starts or stops following the offer; a second call changes nothing. The world starts it
  // at its load, before any view listens: the worker has joined or left before its view hears
  // of the hire or the end.
  void InitOfferMsg();
  void ClearOfferMsg();

 private:
  // The offer's messages, in registration order.
  static const Send::Listener<AD_CharacterInfo> kOfferListeners[];
  void OnOfferShow(const Objs& objs);
  void OnHire(const Objs& objs);
  void OnOfferHide(const Objs& objs);

  // Offered at least once in this world: a hire before that is ignored.
  bool offered = false;
  bool offerListening = false;
};

}  // namespace islet
