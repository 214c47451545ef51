/*
 * Drives a music source and an effects source from the stored sound settings. The public calls and
 * the focus and quit events make sure the sources exist first, so none of them depends on Start
 * having run. musicStarted_ remembers that music was started and not switched off since, which
 * lets ApplySettings run repeatedly without restarting it.
 */
#include "game/view/framework/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/view/framework/SoundCatalog.h"
#include "game/model/framework/SoundSettings.h"

namespace islet {

void SoundMgr::EnsureSources() {
  if (music_ && effects_) return;
  Node* self = GetNode();
  // Child nodes and audio sources that already exist are reused; just the missing ones are made.
  Node* music = self->Find("musicBg");
  if (!music) music = Node::Create("musicBg", self);
  Node* effects = self->Find("soundGo");
  if (!effects) effects = Node::Create("soundGo", self);
  music_ = music->GetComponent<AudioSource>();
  if (!music_) music_ = music->AddComponent<AudioSource>();
  music_->loop = true;
  effects_ = effects->GetComponent<AudioSource>();
  if (!effects_) effects_ = effects->AddComponent<AudioSource>();
  effects_->voiceCount = kEffectVoices;
}

void SoundMgr::Start() {
  // The settings start the music when it is on.
  ApplySettings();
}

void SoundMgr::ApplySettings() {
  EnsureSources();
  // The stored volume is a percentage: 50 gives 0.15 * 0.5 = 0.075.
  music_->SetVolume(kMusicGain * static_cast<float>(SoundSettings::MusicVolume()) / 100.f);
  effects_->SetVolume(kEffectGain * static_cast<float>(SoundSettings::EffectsVolume()) / 100.f);
  bool musicOn = SoundSettings::MusicOn();
  music_->SetMute(!musicOn);
  effects_->SetMute(!SoundSettings::EffectsOn());
  // Music switched off stops; switched on again it starts from the top.
  if (!musicOn && musicStarted_) {
    music_->Stop();
    musicStarted_ = false;
  } else if (musicOn && !musicStarted_) {
    PlayMusic(musicName_, musicLoop_);
  }
}

void SoundMgr::PlayMusic(std::string_view name, bool loop) {
  EnsureSources();
  // Stored even while music is off, so that ApplySettings can start this piece later.
  musicName_ = name;
  musicLoop_ = loop;
  musicStarted_ = SoundSettings::MusicOn();
  if (!musicStarted_) return;
  music_->clip = SoundPath(name);
  music_->loop = loop;
  music_->Play();
}

void SoundMgr::PlayEffect(std::string_view name) {
  EnsureSources();
  if (!SoundSettings::EffectsOn()) return;
  double now = Engine::Instance().UnscaledTimeSinceStart();
  auto it = lastStart_.find(name);
  // After a start at 10.0 s the same name is refused at 10.2 and plays again at 10.25. A refused
  // call leaves the recorded time alone, so steady requests still get through.
  if (it != lastStart_.end() && now - it->second < kEffectGap) return;
  lastStart_.insert_or_assign(std::string(name), now);
  effects_->PlayOneShot(SoundPath(name));
}

void SoundMgr::Cue(std::string_view name) {
  if (HasInstance()) Instance()->PlayEffect(name);
}

void SoundMgr::OnApplicationFocus(bool focus) {
  EnsureSources();
  music_->SetPaused(!focus);
  // Effects are stopped as well as paused, so old ones do not resume when focus returns.
  if (!focus) effects_->Stop();
  effects_->SetPaused(!focus);
}

void SoundMgr::OnApplicationQuit() {
  EnsureSources();
  music_->Stop();
  effects_->Stop();
}

ISLET_REGISTER_COMPONENT(SoundMgr);

}  // namespace islet
