#pragma once
// Audio: clips are played by AudioSource components (a pool of players on one
// object, or a looping music player). A backend mixes the playing sources; the
// null backend (headless) only advances their play heads, so is-playing turns
// false when a clip's length has passed.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;

  void Play();
  void Stop();
  void Pause();
  bool isPlaying() const { return _playing; }
  float time() const { return _time; }  // play head in seconds

  void OnDestroy() override;
  void Awake() override;

 private:
  friend class AudioSystem;
  bool _playing = false;
  float _time = 0;
};

// Where mixed sound goes. The app supplies one that writes to the sound card.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Called once per frame with every source that is playing.
  virtual void Mix(const std::vector<AudioSource*>& playing, float deltaSeconds) = 0;
};

class AudioSystem {
 public:
  void SetBackend(std::shared_ptr<AudioBackend> backend) { _backend = std::move(backend); }
  AudioBackend* backend() const { return _backend.get(); }
  // Advances every playing source by real time and hands them to the backend.
  void Step(float unscaledDeltaSeconds);
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  const std::vector<AudioSource*>& sources() const { return _sources; }

 private:
  std::shared_ptr<AudioBackend> _backend;
  std::vector<AudioSource*> _sources;
};

}  // namespace engine
