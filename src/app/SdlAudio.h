#pragma once
// Sound out through SDL2_mixer: each playing AudioSource gets a mixer channel
// playing its clip. Without an audio device the game stays silent.

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>

#include "engine/Audio.h"

namespace app {

class SdlAudio : public engine::AudioBackend {
 public:
  // Null when no device could be opened.
  static std::shared_ptr<SdlAudio> Open();
  ~SdlAudio() override;

  void Mix(const std::vector<engine::AudioSource*>& playing, float deltaSeconds) override;

 private:
  SdlAudio() = default;
  struct Voice {
    int channel = -1;
    const engine::AudioClip* clip = nullptr;
    float lastTime = 0;
  };
  Mix_Chunk* ChunkFor(const engine::AudioClipPtr& clip);

  int _frequency = 44100;
  int _channels = 2;
  std::map<const engine::AudioClip*, std::pair<engine::AudioClipPtr, Mix_Chunk*>> _chunks;
  std::map<engine::AudioSource*, Voice> _voices;
};

}  // namespace app
