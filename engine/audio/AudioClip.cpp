/*
 * Turns Ogg Vorbis files into 16-bit samples and hands out one cached clip per path. Load asks the
 * cache first, then goes through LoadUncached, which reads the file and leaves the bytes to
 * Decode. Failures are cached too, which keeps a broken sound from being read and reported at
 * every play.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"

namespace islet {
namespace {

// What the cache keeps for a path: the clip, or nothing once loading it failed.
struct CachedClip {
  std::optional<AudioClip> clip;
};

}  // namespace

double AudioClip::Seconds() const {
  // Samples count all channels together: 88200 samples in stereo at 44100 Hz last 1 second. The
  // check keeps an empty clip from dividing by zero.
  if (sampleRate <= 0 || channels <= 0) return 0;
  return static_cast<double>(samples.size()) / channels / sampleRate;
}

std::optional<AudioClip> AudioClip::Decode(std::string_view bytes, std::string& error) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &channels, &rate, &data);
  // The decoder allocates the buffer with malloc, so it is released with free, on the failure
  // return as well.
  std::unique_ptr<short, decltype(&std::free)> owned(data, &std::free);
  if (frames <= 0 || !data || channels <= 0 || rate <= 0) {
    error = "not a readable Ogg Vorbis stream";
    return std::nullopt;
  }
  AudioClip clip;
  clip.sampleRate = rate;
  clip.channels = channels;
  // The decoder counts frames per channel, hence the product: 1000 stereo frames are 2000 samples.
  clip.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  return clip;
}

std::optional<AudioClip> AudioClip::LoadUncached(std::string_view resourcePath, std::string& error) {
  auto file = ContentRoot::Resolve(resourcePath);
  std::ifstream in;
  if (file) in.open(*file, std::ios::binary);
  if (!in.is_open()) {
    error = "missing";
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto clip = Decode(bytes, error);
  if (clip) clip->path = std::string(resourcePath);
  return clip;
}

const AudioClip* AudioClip::Load(std::string_view resourcePath) {
  auto& cache = AssetCache<CachedClip>::Instance();
  if (CachedClip* hit = cache.Find(resourcePath)) return hit->clip ? &*hit->clip : nullptr;
  std::string error;
  CachedClip entry{LoadUncached(resourcePath, error)};
  if (!entry.clip) Log::Warning("sound " + std::string(resourcePath) + " is " + error + "; it stays silent");
  cache.Put(resourcePath, std::move(entry));
  // The entry was moved into the cache, so the pointer returned must come from the stored copy,
  // not from the local one.
  CachedClip* stored = cache.Find(resourcePath);
  return stored->clip ? &*stored->clip : nullptr;
}

}  // namespace islet
