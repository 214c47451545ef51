/*
 * Keeps the one shared pointer to the current output; replacing it closes no voices.
 */
#include "engine/audio/AudioOutput.h"

namespace islet {
namespace {

AudioOutput* current = nullptr;

}  // namespace

AudioOutput* AudioOutput::Current() { return current; }

void AudioOutput::SetCurrent(AudioOutput* output) { current = output; }

}  // namespace islet
