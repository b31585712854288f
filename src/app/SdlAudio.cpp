#include "app/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/Log.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace app {

namespace {
#ifdef __linux__
// ALSA prints its own lines on stderr when a machine has no sound card; the
// game says so once in its log instead. Reached through the loader, so the
// build needs no ALSA headers and a machine without ALSA loses nothing.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
void SilenceAlsaMessages() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
  // The library stays loaded: SDL uses the same one.
}
#else
void SilenceAlsaMessages() {}
#endif
}  // namespace

std::shared_ptr<SdlAudio> SdlAudio::Open() {
  SilenceAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("Audio: no audio subsystem (") + SDL_GetError() + "); sound is silent");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    engine::Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); sound is silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(32);
  std::shared_ptr<SdlAudio> audio(new SdlAudio());
  Uint16 format = 0;
  Mix_QuerySpec(&audio->_frequency, &format, &audio->_channels);
  engine::Log::Info("Audio: device open at " + std::to_string(audio->_frequency) + " Hz");
  return audio;
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  for (auto& [clip, entry] : _chunks) {
    std::free(entry.second->abuf);
    entry.second->abuf = nullptr;
    Mix_FreeChunk(entry.second);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(const engine::AudioClipPtr& clip) {
  auto it = _chunks.find(clip.get());
  if (it != _chunks.end()) return it->second.second;
  // Resample the mono float clip to the device rate as interleaved 16-bit samples.
  double ratio = static_cast<double>(clip->sampleRate) / _frequency;
  size_t frames = static_cast<size_t>(clip->samples.size() / ratio);
  size_t bytes = frames * _channels * sizeof(int16_t);
  auto* buffer = static_cast<int16_t*>(std::malloc(std::max<size_t>(bytes, 4)));
  for (size_t i = 0; i < frames; ++i) {
    double pos = i * ratio;
    size_t a = static_cast<size_t>(pos);
    size_t b = std::min(a + 1, clip->samples.size() - 1);
    double f = pos - a;
    double v = clip->samples[a] * (1 - f) + clip->samples[b] * f;
    auto s = static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 32767);
    for (int c = 0; c < _channels; ++c) buffer[i * _channels + c] = s;
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffer), static_cast<Uint32>(bytes));
  if (!chunk) {
    std::free(buffer);
    return nullptr;
  }
  _chunks[clip.get()] = {clip, chunk};
  return chunk;
}

void SdlAudio::Mix(const std::vector<engine::AudioSource*>& playing, float) {
  std::set<engine::AudioSource*> live(playing.begin(), playing.end());
  for (auto it = _voices.begin(); it != _voices.end();) {
    if (!live.count(it->first)) {
      if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
      it = _voices.erase(it);
    } else {
      ++it;
    }
  }
  for (engine::AudioSource* source : playing) {
    Voice& voice = _voices[source];
    // A new clip, or a play head that went back (Play() again), starts the clip anew.
    bool restart =
        voice.channel < 0 || voice.clip != source->clip.get() || (source->time() < voice.lastTime && !source->loop);
    if (restart) {
      if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
      Mix_Chunk* chunk = ChunkFor(source->clip);
      voice.channel = chunk ? Mix_PlayChannel(-1, chunk, source->loop ? -1 : 0) : -1;
      voice.clip = source->clip.get();
    }
    if (voice.channel >= 0)
      Mix_Volume(voice.channel, static_cast<int>(std::clamp(source->volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    voice.lastTime = source->time();
  }
}

}  // namespace app
