#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace islet {

// Marks a node as a particle effect (a level-up burst, dust while digging). The headless engine
// simulates no particles: the marker records whether the effect plays, which a renderer shows
// as a puff of the colour. It plays while its node is active when "playOnEnable" is set, and
// stops when the node is hidden; game code finds particle nodes through it (to switch them
// off in a translucent copy).
//
// Template properties: "playOnEnable" (true), "color" ("#FFFFFF").
class ParticleEmitter : public ComponentBase<ParticleEmitter, Behaviour> {
 public:
  static constexpr const char* kTypeName = "ParticleEmitter";

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_ && IsActiveAndEnabled(); }
  Color GetColor() const { return color_; }

  void OnEnable() override {
    if (playOnEnable_) playing_ = true;
  }
  void OnDisable() override { playing_ = false; }
  void Load(const nlohmann::json& props) override;

 private:
  bool playOnEnable_ = true;
  bool playing_ = false;
  Color color_ = Color::White();
};

}  // namespace islet
