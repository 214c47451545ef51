/*
 * Plays clips through OpenAL, either on the default device or on a loopback device that hands the
 * mixed samples back. Both ways of opening make the context current first, because the later al
 * calls act on the current context. A voice is an index into sources_, and a clip's samples are
 * uploaded once, on its first start, into a buffer kept under its path.
 */
#include "client/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
// Browsers hold a page's audio until the player touches it: the first touch, click or key
// resumes the context. The page's tests read the context's state through isletAudioState.
EM_JS(void, islet_resume_audio_on_first_gesture, (), {
  var state = function() { return typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : "none"; };
  window.isletAudioState = state;
  var kinds = ["pointerdown", "touchstart", "mousedown", "keydown"];
  var resume = function() {
    // A gesture made before the context is suspended keeps the listeners, so a later one can still
    // resume it.
    if (state() !== "suspended") return;
    AL.currentCtx.audioCtx.resume();
    // The capture flag must match the one given when adding, or nothing is removed.
    kinds.forEach(function(k) { window.removeEventListener(k, resume, true); });
  };
  kinds.forEach(function(k) { window.addEventListener(k, resume, true); });
});
#endif

namespace islet::client {
namespace {

void MakePlainSource(ALuint s) {
  // Flat playback: the listener's position and the distance model never change a gain.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0, 0, 0);
  alSourcef(s, AL_ROLLOFF_FACTOR, 0);
}


// Opens the default device. On the desktop, the sound systems OpenAL Soft tries in turn each
// complain on standard error when they find no card; a machine without one is not an error
// here, so what they say while trying is dropped and the caller says it in one line.
ALCdevice* OpenDefaultDevice() {
#ifdef __EMSCRIPTEN__
  return alcOpenDevice(nullptr);
#else
  // Flushed before the switch so that text already buffered still reaches the real standard error.
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Redirected only if the old descriptor was saved; otherwise it could not be put back.
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  // Whatever the attempt left buffered goes to /dev/null before the descriptor is restored.
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return device;
#endif
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice() {
  ALCdevice* device = OpenDefaultDevice();
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    // The context goes first: OpenAL does not close a device that still has one.
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    Log::Info("no audio device: the game plays silently");
    return nullptr;
  }
  std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
  out->device_ = device;
  out->context_ = context;
#ifdef __EMSCRIPTEN__
  islet_resume_audio_on_first_gesture();
#endif
  return out;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int rate, std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)rate;
  error = "recording needs OpenAL Soft's loopback device";
  return nullptr;
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device || !render) {
    error = "cannot open OpenAL's loopback device";
    return nullptr;
  }
  // No limiter and no HRTF: the recording is the plain sum of the voices, so a test sees any
  // clipping the mix would have.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "cannot render 32-bit float stereo at this rate through OpenAL's loopback device";
    return nullptr;
  }
  std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
  out->device_ = device;
  out->context_ = context;
  out->loopback_ = true;
  out->render_ = reinterpret_cast<void (*)(ALCdevice_struct*, void*, int)>(render);
  return out;
#endif
}

// Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source.
// The context must then stop being current before it is destroyed, and the device closes last.
OpenAlOutput::~OpenAlOutput() {
  for (ALuint s : sources_)
    if (s) {
      alSourceStop(s);
      alDeleteSources(1, &s);
    }
  for (auto& [path, b] : buffers_) alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Appends interleaved stereo to `out`: 1470 frames, a thirtieth of a second at 44100 Hz, add 2940
// floats.
void OpenAlOutput::Render(int frames, std::vector<float>& out) {
  if (!loopback_ || frames <= 0) return;
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(frames) * 2);
  render_(device_, out.data() + at, frames);
  rendered_ += frames;
}

// Gives 0 for a negative, unknown or closed voice, which the other methods take as nothing to do.
unsigned OpenAlOutput::Source(Voice v) const {
  return v >= 0 && static_cast<size_t>(v) < sources_.size() ? sources_[static_cast<size_t>(v)] : 0;
}

// A failed upload is stored as 0 too, so a bad clip warns once and is not tried again.
unsigned OpenAlOutput::Buffer(const AudioClip& clip) {
  auto it = buffers_.find(clip.path);
  if (it != buffers_.end()) return it->second;
  ALuint b = 0;
  alGenBuffers(1, &b);
  ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(b, format, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
               clip.sampleRate);
  // More than two channels would pass as mono data without an error, hence the separate check.
  if (alGetError() != AL_NO_ERROR || clip.channels > 2) {
    alDeleteBuffers(1, &b);
    Log::Warning("sound " + clip.path + " cannot be played (" + std::to_string(clip.channels) + " channels)");
    b = 0;
  }
  buffers_[clip.path] = b;
  return b;
}

AudioOutput::Voice OpenAlOutput::OpenVoice() {
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR || !s) return -1;
  MakePlainSource(s);
  sources_.push_back(s);
  return static_cast<Voice>(sources_.size() - 1);
}

// The slot is zeroed, not erased, so the other voices keep their indices.
void OpenAlOutput::CloseVoice(Voice v) {
  ALuint s = Source(v);
  if (!s) return;
  alSourceStop(s);
  alDeleteSources(1, &s);
  sources_[static_cast<size_t>(v)] = 0;
}

void OpenAlOutput::Start(Voice v, const AudioClip& clip, bool loop, float gain) {
  ALuint s = Source(v);
  ALuint b = s ? Buffer(clip) : 0;
  if (!b) return;
  // OpenAL rejects a new buffer on a playing or paused source, so it is stopped first.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(s, AL_GAIN, gain);
  alSourcePlay(s);
  // The stamp is the sound's place in the recording: after two renders of 1470 frames it is 2940.
  if (loopback_) starts_.push_back({rendered_, clip.path});
}

void OpenAlOutput::Stop(Voice v) {
  if (ALuint s = Source(v)) alSourceStop(s);
}

void OpenAlOutput::SetPaused(Voice v, bool paused) {
  ALuint s = Source(v);
  if (!s) return;
  ALint state = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(s);
  // Only a paused source is resumed; playing a stopped or finished one would start it again from
  // the beginning.
  if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

void OpenAlOutput::SetGain(Voice v, float gain) {
  if (ALuint s = Source(v)) alSourcef(s, AL_GAIN, gain);
}

// A paused voice still counts as busy; one that finished, was stopped or never started does not.
bool OpenAlOutput::Busy(Voice v) const {
  ALuint s = Source(v);
  if (!s) return false;
  ALint state = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

}  // namespace islet::client
