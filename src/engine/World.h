#pragma once
// The world: every object of the running scene plus the services a scene
// needs (time, scheduler, tweens, physics, input, widgets, store, clock,
// resources, audio). A test creates a fresh World and advances it with
// Tick(dt) on a virtual clock; the app feeds real frame times.
//
// One frame (Tick):
//   time advances -> input frame begins -> pending Starts -> Updates ->
//   scheduler (delayed calls, routines) -> tweens -> physics overlaps ->
//   widget presses -> deferred destroys -> a requested scene load

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace engine {

class TweenManager;
class Physics2D;
class Input;
class Ui;
class KeyValueStore;
class Clock;
class Resources;
class AudioSystem;

struct WorldOptions {
  // Store file; empty keeps the store in memory. Default: <data dir>/store.db
  std::filesystem::path storeFile;
  bool useDataDirectoryStore = true;
  // Read the store but never write it (a data directory the player may not write).
  bool storeReadOnly = false;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently created live world (the game has exactly one).
  static World* Current();

  // --- objects
  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  // Deferred to the end of the frame; children go with their parent.
  void Destroy(GameObject* object);
  GameObject* Find(const std::string& name) const;  // active objects only
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* root : RootObjects())
      if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  std::vector<GameObject*> RootObjects() const;
  // Moves a root object among the roots (their order is the drawing order of root canvases).
  // Safe from any hook: the frame's Start and Update passes still run every object once.
  void SetRootSiblingIndex(GameObject* root, int index);
  size_t ObjectCount() const { return _objects.size(); }
  bool IsAlive(const GameObject* object) const;

  // --- scenes
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Loads at the end of the current frame (or of the next Tick when called outside one):
  // every object not marked dontDestroyOnLoad is destroyed, then the builder runs.
  void LoadScene(const std::string& name);
  // Loads immediately (start-up and tests).
  void LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return _activeScene; }

  // --- frame
  void Tick(float realDeltaSeconds);
  // Advances in steps of `step` until `seconds` of real time have passed.
  void Run(float seconds, float step = 1.0f / 60.0f);

  // --- the app in the foreground or not
  // The front end says when the app leaves the foreground and comes back; each
  // change reaches OnApplicationPause of every live component, at once.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return _applicationPaused; }

  Time& time() { return _time; }
  const Time& time() const { return _time; }
  Scheduler& scheduler() { return *_scheduler; }
  TweenManager& tweens() { return *_tweens; }
  Physics2D& physics() { return *_physics; }
  Input& input() { return *_input; }
  Ui& ui() { return *_ui; }
  KeyValueStore& store() { return *_store; }
  Clock& clock() { return *_clock; }
  Resources& resources();  // the process-wide catalogue
  AudioSystem& audio() { return *_audio; }

 private:
  friend class GameObject;
  friend class Component;
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);
  void RunStarts();
  void RunUpdates();
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  void CallOnEnable(Component* c);
  void CallOnDisable(Component* c);
  // Awake once, then OnEnable (unless Awake disabled or destroyed it).
  void Activate(Component* c);
  // Drops its routines and calls, then OnDisable (see CallOnDisable); then its tweens, then OnDestroy.
  void TeardownComponent(Component* c);

  Time _time;
  std::unique_ptr<Scheduler> _scheduler;
  std::unique_ptr<TweenManager> _tweens;
  std::unique_ptr<Physics2D> _physics;
  std::unique_ptr<Input> _input;
  std::unique_ptr<Ui> _ui;
  std::unique_ptr<KeyValueStore> _store;
  std::unique_ptr<Clock> _clock;
  std::unique_ptr<AudioSystem> _audio;

  std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
  std::vector<GameObject*> _pendingDestroy;
  std::vector<GameObject*> _passScratch;  // the Start and Update passes' snapshot of the objects
  std::map<std::string, SceneBuilder> _scenes;
  std::string _activeScene;
  std::string _requestedScene;
  bool _inTick = false;
  bool _applicationPaused = false;
  bool _sweepComponents = false;
  // Goes up whenever an object's own active flag or a parent changes; objects
  // remember their activeInHierarchy for one revision.
  uint64_t _hierarchyRevision = 1;
  // A component became live since the last Start pass, so it may still need its Start.
  bool _startsPending = true;
};

}  // namespace engine
