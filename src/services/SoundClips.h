#pragma once
// The game's sound effects, synthesized in code: short mono clips (44.1 kHz,
// samples in [-1, 1], every clip faded in and out so nothing clicks). Each is
// generated once per process on first use and registered in the resource
// catalogue under "Sounds/Effects/<name>".

#include <string>
#include <vector>

#include "engine/Resources.h"

class SoundClips {
 public:
  static constexpr int SampleRate = 44100;

  // The effect names, in the sound manager's slot order.
  static const std::vector<std::string>& Names();
  static std::string PathOf(const std::string& name);  // "Sounds/Effects/<name>"

  // The clip for an effect name (cached), or null for a name we have no sound for.
  static engine::AudioClipPtr Get(const std::string& name);
  // Puts every effect into the catalogue (cheap; the clips are made once).
  static void RegisterAll(engine::Resources& resources = engine::Resources::Shared());
};
