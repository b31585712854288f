/*
 * Tracks audio sources as plain pointers it does not own: a source joins the list in Awake and
 * leaves it in OnDestroy. A step collects the playing ones, hands them to the backend, then moves
 * their play heads.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void AudioSource::Awake() {
  if (world()) world()->audio().Register(this);
}

void AudioSource::OnDestroy() {
  if (world()) world()->audio().Unregister(this);
}

void AudioSource::Play() {
  _time = 0;
  _playing = clip != nullptr;
}

void AudioSource::Stop() {
  _playing = false;
  _time = 0;
}

void AudioSource::Pause() { _playing = false; }

void AudioSystem::Register(AudioSource* s) {
  if (std::find(_sources.begin(), _sources.end(), s) == _sources.end()) _sources.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) {
  _sources.erase(std::remove(_sources.begin(), _sources.end(), s), _sources.end());
}

void AudioSystem::Step(float dt) {
  std::vector<AudioSource*> playing;
  for (AudioSource* s : _sources)
    if (s->_playing && s->clip) playing.push_back(s);
  if (_backend) _backend->Mix(playing, dt);
  for (AudioSource* s : playing) {
    s->_time += dt;
    float length = s->clip->Length();
    if (s->_time >= length) {
      // A looping clip of zero length would never leave the while loop, so it stops like a
      // one-shot. With a 2 s loop, 2.3 wraps to 0.3.
      if (s->loop && length > 0) {
        while (s->_time >= length) s->_time -= length;
      } else {
        s->_playing = false;
        s->_time = 0;
      }
    }
  }
}

}  // namespace engine
