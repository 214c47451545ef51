/*
 * On start, adds a looping child source and a plain one to its node, each only if no such child
 * exists yet.
 */
#include "game/framework/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace islet {

void SoundMgr::Start() {
  Node* self = GetNode();
  if (!self->Find("musicBg")) Node::Create("musicBg", self)->AddComponent<AudioSource>()->loop = true;
  if (!self->Find("soundGo")) Node::Create("soundGo", self)->AddComponent<AudioSource>();
}

ISLET_REGISTER_COMPONENT(SoundMgr);

}  // namespace islet
