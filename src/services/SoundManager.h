#pragma once
// Plays the game's sound effects by name through a pool of audio players on
// the manager's object: the first player that is free takes the sound, and
// when all are busy another player is added (players are never removed).
// Silent whenever the player has switched sound off. The first manager
// created stays for the whole run (it survives scene loads); later ones
// remove themselves.

#include <array>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"

class SoundManager : public engine::Component {
 public:
  static constexpr int SoundCount = 14;
  // The sound name bound to each slot of `sounds`.
  static const std::array<std::string, SoundCount> SoundNames;
  static constexpr float EffectVolume = 0.25f;
  static constexpr float MusicVolume = 0.12f;

  static SoundManager* Instance;
  // The looping music player, once created.
  static engine::AudioSource* backGroundMusic;

  // One clip per slot; empty slots are filled with the game's own clips when the manager wakes.
  std::array<engine::AudioClipPtr, SoundCount> sounds;

  void Awake() override;
  void OnDestroy() override;

  // Plays one of the names, picked uniformly at random.
  void PlaySound(const std::vector<std::string>& sound);
  // Plays the named sound through the scene's manager; silent when the scene has
  // none (headless tests, the bench).
  static void Play(const std::string& sound);
  // The clip bound to a name (matched exactly, case included), or null with an error line.
  engine::AudioClipPtr SelectSound(const std::string& sound);

  // Starts, resumes or stops looping music from the clip at "Sounds/" + sound.
  static void SetBackGroundMusic(const std::string& sound, bool soundIsOn);

  // The manager's players, in the order they were added.
  std::vector<engine::AudioSource*> Players() const;

 private:
  engine::AudioSource* FreePlayer();
};
