/*
 * Turns a list of effect names into a playing sound: PlaySound picks a name, SelectSound finds its
 * slot's clip, and FreePlayer supplies a player from the manager's own object. Awake has to fill
 * the slots first. Background music runs apart from this, through a static function and a looping
 * player on an object of its own, so effects do not take that player and music works without a
 * manager. Effects obey Data::Sound, while music obeys the flag its caller passes.
 */
#include "services/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "services/SoundClips.h"

SoundManager* SoundManager::Instance = nullptr;
engine::AudioSource* SoundManager::backGroundMusic = nullptr;

// The same text is the key SelectSound compares and the end of the resource path Awake loads, so a
// name changed here must change in SoundClips too.
const std::array<std::string, SoundManager::SoundCount> SoundManager::SoundNames = {
    "button",      "buy",         "Card_Move",    "cardDraw", "cardDrop",  "Coinsplash", "Game_Won",
    "Knock_Sound", "knockbutton", "LevelUpSound", "lock",     "Round_End", "Wood",       "xpSound"};

namespace {

const bool g_reset = engine::StaticState::Register("SoundManager", [] {
  SoundManager::Instance = nullptr;
  SoundManager::backGroundMusic = nullptr;
});

// Sits beside the music player and forgets it when its object goes, so the
// class-wide reference never outlives the player.
class MusicPlayerGuard : public engine::Component {
 public:
  explicit MusicPlayerGuard(engine::AudioSource* player) : _player(player) {}
  void OnDestroy() override {
    if (SoundManager::backGroundMusic == _player) SoundManager::backGroundMusic = nullptr;
  }

 private:
  engine::AudioSource* _player;
};

}  // namespace

void SoundManager::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  if (gameObject()) {
    if (transform()->parent()) engine::Log::Warning("SoundManager: only a root object survives scene loads");
    gameObject()->dontDestroyOnLoad = true;
  }
  // Registration comes first because the loads below look up the paths it adds.
  SoundClips::RegisterAll();
  for (int slot = 0; slot < SoundCount; ++slot)
    if (!sounds[slot]) sounds[slot] = engine::Resources::Shared().LoadClip(SoundClips::PathOf(SoundNames[slot]));
}

void SoundManager::OnDestroy() {
  // A duplicate that removed itself in Awake must not clear the manager that stayed.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::Play(const std::string& sound) {
  if (Instance) Instance->PlaySound({sound});
}

void SoundManager::PlaySound(const std::vector<std::string>& sound) {
  if (!Data::Sound) return;
  if (sound.empty()) {
    engine::Log::Warning("SoundManager: PlaySound called without a sound name");
    return;
  }
  // The upper bound is the size itself, so the indexing relies on Range excluding it: three names
  // give 0, 1 or 2. The empty list was turned away above.
  const std::string& name = sound[engine::Random::Range(0, static_cast<int>(sound.size()))];
  engine::AudioClipPtr clip = SelectSound(name);
  if (!clip) return;
  engine::AudioSource* player = FreePlayer();
  if (!player) return;
  player->volume = EffectVolume;
  player->clip = clip;
  player->Play();
}

engine::AudioClipPtr SoundManager::SelectSound(const std::string& sound) {
  for (int slot = 0; slot < SoundCount; ++slot)
    if (SoundNames[slot] == sound) return sounds[slot];
  engine::Log::Error("Unknown sound: " + sound);
  return nullptr;
}

std::vector<engine::AudioSource*> SoundManager::Players() const {
  std::vector<engine::AudioSource*> players;
  if (!gameObject()) return players;
  for (const auto& c : gameObject()->components())
    if (auto* player = dynamic_cast<engine::AudioSource*>(c.get())) players.push_back(player);
  return players;
}

engine::AudioSource* SoundManager::FreePlayer() {
  if (!gameObject()) return nullptr;  // a manager without an object has nowhere to play
  for (engine::AudioSource* player : Players())
    if (!player->isPlaying()) return player;
  return gameObject()->AddComponent<engine::AudioSource>();
}

void SoundManager::SetBackGroundMusic(const std::string& sound, bool soundIsOn) {
  if (!soundIsOn) {
    if (backGroundMusic) backGroundMusic->Stop();
    return;
  }
  // Once a player exists, `sound` is ignored and the clip it already holds is played. Switching
  // off merely stops the player, which stays for the next switch on.
  if (backGroundMusic) {
    backGroundMusic->Play();
    return;
  }
  engine::AudioClipPtr clip = engine::Resources::Shared().LoadClip("Sounds/" + sound);
  // A missing clip returns before anything is created, so a later call can try again.
  if (!clip) return;
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::Log::Warning("SoundManager: no world to play music in");
    return;
  }
  engine::GameObject* object = world->CreateObject("Sound");
  object->dontDestroyOnLoad = true;  // the music plays on across scenes
  auto* player = object->AddComponent<engine::AudioSource>();
  player->volume = soundIsOn ? MusicVolume : 0.0f;
  player->loop = true;
  player->clip = clip;
  player->Play();
  object->AddComponent<MusicPlayerGuard>(player);
  backGroundMusic = player;
}
