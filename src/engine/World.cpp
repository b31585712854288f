/*
 * Keeps the objects and services of a running scene and steps them frame by frame. Destruction has
 * two phases: Destroy flags and queues an object, and FlushDestroyed later runs its hooks and
 * frees it, so passes can hold raw pointers in between. Component hooks go through Activate,
 * CallOnEnable, CallOnDisable and TeardownComponent, whose flags on the component keep a hook from
 * running twice for one change. A scene asked for during a tick waits in _requestedScene until
 * that tick has flushed its destroyed objects.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/Ui.h"

namespace engine {

namespace {
// Live worlds in creation order; the newest is the current one.
std::vector<World*>& LiveWorlds() {
  // A function-local static is built on first use, so the list exists even for a World created
  // during static initialisation.
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

// Destroying the newest world makes the one created before it current again.
World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

Resources& World::resources() { return Resources::Shared(); }

World::World(WorldOptions options) {
  _scheduler = std::make_unique<Scheduler>(_time);
  _tweens = std::make_unique<TweenManager>(_time);
  _physics = std::make_unique<Physics2D>();
  _input = std::make_unique<Input>();
  _ui = std::make_unique<Ui>();
  std::filesystem::path storeFile = options.storeFile;
  // An explicit storeFile wins. The data directory is used only when none was given and the option
  // is on; otherwise the path stays empty.
  if (storeFile.empty() && options.useDataDirectoryStore) storeFile = Paths::DataDirectory() / "store.db";
  _store = std::make_unique<KeyValueStore>(
      storeFile, options.storeReadOnly ? KeyValueStore::Access::ReadOnly : KeyValueStore::Access::ReadWrite);
  _clock = std::make_unique<Clock>();
  _audio = std::make_unique<AudioSystem>();
  // Registered last, so Current() hands out this world only once its services exist.
  LiveWorlds().push_back(this);
}

World::~World() {
  // Tear the scene down with the usual hooks, then the services.
  for (auto& o : _objects)
    if (!o->_transform.parent()) Destroy(o.get());
  // Destroy recurses into children, so calling it on the roots covers whole trees. The hooks run
  // here while the services still exist and this world is still in the live list.
  FlushDestroyed();
  _tweens->KillAll();
  // Members die in reverse order of declaration, which would keep the scheduler until after the
  // other services. Resetting it here makes it go while they still exist.
  _scheduler.reset();
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  _objects.push_back(std::make_unique<GameObject>(this, name));
  // The vector owns pointers, so its growth moves the unique_ptrs and not the objects; this raw
  // pointer stays valid until the object is freed.
  GameObject* o = _objects.back().get();
  if (parent) o->transform()->SetParent(parent, false);
  return o;
}

void World::Destroy(GameObject* object) {
  // The flag makes a second Destroy of the same object a no-op, so it is queued once.
  if (!object || object->_destroyRequested) return;
  if (ShapesWidgetLayout(*object)) NoteWidgetTreeChange();
  object->_destroyRequested = true;
  // Queued before the recursion below, so a parent's destroy hooks run ahead of those of the
  // children it takes along.
  _pendingDestroy.push_back(object);
  for (Transform* child : object->transform()->children()) Destroy(child->gameObject());
}

// The argument is only compared with the owned addresses, not dereferenced. An object waiting to
// be freed already counts as dead.
bool World::IsAlive(const GameObject* object) const {
  if (!object) return false;
  for (auto& o : _objects)
    if (o.get() == object) return !o->_destroyRequested;
  return false;
}

// With duplicate names the first match in _objects order wins, and SetRootSiblingIndex can change
// that order.
GameObject* World::Find(const std::string& name) const {
  for (auto& o : _objects)
    if (!o->_destroyRequested && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
  for (auto& o : _objects)
    if (!o->_destroyRequested && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (!o->_destroyRequested && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (!o->_transform.parent() && !o->_destroyRequested) out.push_back(o.get());
  return out;
}

void World::SetRootSiblingIndex(GameObject* root, int index) {
  if (!root || root->_transform.parent()) return;
  auto roots = RootObjects();
  roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  // The index counts positions with the moved root taken out. For roots A, B, C, moving A to 1
  // leaves B, C, picks C as the one to go before, and gives B, A, C. An index of 5 is clamped to
  // 2, which has no root after it, so A goes to the end.
  index = std::clamp(index, 0, static_cast<int>(roots.size()));
  GameObject* before = index < static_cast<int>(roots.size()) ? roots[static_cast<size_t>(index)] : nullptr;
  auto from = std::find_if(_objects.begin(), _objects.end(), [root](const auto& o) { return o.get() == root; });
  if (from == _objects.end()) return;
  if (ShapesWidgetLayout(*root)) NoteWidgetTreeChange();
  std::unique_ptr<GameObject> moved = std::move(*from);
  _objects.erase(from);
  // Looked up only after the erase, because erasing shifts the later entries and invalidates
  // iterators to them.
  auto to = before
                ? std::find_if(_objects.begin(), _objects.end(), [before](const auto& o) { return o.get() == before; })
                : _objects.end();
  _objects.insert(to, std::move(moved));
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }

bool World::HasScene(const std::string& name) const { return _scenes.count(name) != 0; }

void World::LoadScene(const std::string& name) { _requestedScene = name; }

void World::LoadSceneNow(const std::string& name) {
  if (_inTick) {
    // Tearing the scene down now would free the objects this frame is still running.
    Log::Warning("Scene '" + name + "' is loaded at the end of this frame, not in the middle of it");
    _requestedScene = name;
    return;
  }
  // An unknown name returns before anything is destroyed, so the running scene survives a failed
  // load.
  auto it = _scenes.find(name);
  if (it == _scenes.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  for (GameObject* root : RootObjects())
    if (!root->dontDestroyOnLoad) Destroy(root);
  // Flushing at once means the builder starts after the old scene's hooks have run. Those hooks
  // still see the old scene name, while the builder sees the new one.
  FlushDestroyed();
  _activeScene = name;
  SceneBuilder builder = it->second;  // the builder may register scenes
  builder(*this);
}

void World::CallOnEnable(Component* c) {
  if (c->_wasActive) return;
  // Set before the hook, so activating the component again from inside OnEnable doesn't call it
  // twice.
  c->_wasActive = true;
  c->OnEnable();
}

void World::Activate(Component* c) {
  // Raised before Awake runs, so the next RunStarts makes a pass for this component.
  if (!c->_started) _startsPending = true;
  if (!c->_awoken) {
    c->_awoken = true;
    c->Awake();
  }
  if (!c->_destroyed && c->_enabled && c->_gameObject->activeInHierarchy()) CallOnEnable(c);
}

void World::TeardownComponent(Component* c) {
  CallOnDisable(c);
  c->_destroyed = true;
  // CallOnDisable stops the routines before OnDisable runs, so this second stop catches whatever
  // OnDisable itself started.
  _scheduler->StopAllOf(c);
  _tweens->KillTweensOf(c);
  // A component that was never awoken, such as one on an object that stayed inactive, gets no
  // OnDestroy.
  if (c->_awoken) c->OnDestroy();
  _scheduler->StopAllOf(c);  // anything its OnDestroy started
  _tweens->KillTweensOf(c);  // a fade of the component itself, started by its OnDestroy
}

void World::CallOnDisable(Component* c) {
  // Pairs with CallOnEnable: without an earlier OnEnable there is no OnDisable.
  if (!c->_wasActive) return;
  c->_wasActive = false;
  _scheduler->StopAllOf(c);  // its routines and its delayed and per-frame calls
  c->OnDisable();
}

template <class Fn>
void World::ForEachLiveComponent(Fn&& fn) {
  // The pass walks the objects as they stood when it began: a hook may reorder
  // the roots (which moves entries of _objects), and objects and components
  // added during the pass wait for the next frame. Objects are only freed at
  // the frame's end, so every pointer of the snapshot stays valid.
  std::vector<GameObject*> pass = std::move(_passScratch);  // reused, and safe if a hook ticks again
  pass.clear();
  for (auto& o : _objects) pass.push_back(o.get());
  for (GameObject* o : pass) {
    if (o->_destroyRequested || !o->activeInHierarchy()) continue;
    // The count is taken once, so components added by a hook wait. Access goes by index because
    // such an addition may reallocate the vector.
    size_t m = o->_components.size();
    for (size_t j = 0; j < m; ++j) {
      Component* c = o->_components[j].get();
      // Activity is asked again for each component, since the hook of an earlier one may have
      // switched the object off.
      if (!c->_destroyed && c->_enabled && o->activeInHierarchy()) fn(c);
    }
  }
  _passScratch = std::move(pass);
}

void World::SetApplicationPaused(bool paused) {
  if (paused == _applicationPaused) return;
  // Stored before the hooks run, so they read the new state from applicationPaused().
  _applicationPaused = paused;
  ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::RunStarts() {
  // Only a component made live since the last pass can be waiting for its Start.
  if (!_startsPending) return;
  // Cleared before the pass, so a component activated by some Start raises it again and gets its
  // own Start next frame.
  _startsPending = false;
  ForEachLiveComponent([](Component* c) {
    if (c->_started) return;
    c->_started = true;
    c->Start();
  });
}

void World::RunUpdates() {
  ForEachLiveComponent([](Component* c) {
    // A component that became live after this frame's Start pass is skipped until it has had its
    // Start.
    if (c->_started) c->Update();
  });
}

void World::DestroyNow(GameObject* object) {
  // Unlike ForEachLiveComponent, the loop below reads the size afresh each round, so a component
  // added by a hook is torn down too.
  _tweens->OnObjectDestroyed(object);
  // By index: a hook may add components to the object while it goes.
  for (size_t i = 0; i < object->_components.size(); ++i) {
    Component* c = object->_components[i].get();
    if (!c->_destroyed) TeardownComponent(c);
  }
}

void World::FlushDestroyed() {
  // Destroy hooks may destroy further objects; keep going until none are left.
  while (!_pendingDestroy.empty()) {
    NoteWidgetTreeChange();  // objects are freed below
    auto batch = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (GameObject* o : batch) DestroyNow(o);
    // Detaching waits until the whole batch has run its hooks, so they still find the hierarchy in
    // place.
    for (GameObject* o : batch) o->_transform.Detach();
    for (GameObject* o : batch)
      for (Transform* child : o->_transform._children) child->_parent = nullptr;
    // Makes remembered activeInHierarchy values stale, as parents have just changed.
    ++_hierarchyRevision;
    std::vector<std::unique_ptr<GameObject>> doomed;
    auto keep = std::stable_partition(_objects.begin(), _objects.end(),
                                      [](const std::unique_ptr<GameObject>& o) { return !o->_destroyRequested; });
    std::move(keep, _objects.end(), std::back_inserter(doomed));
    _objects.erase(keep, _objects.end());
  }
  // Removes single destroyed components from objects that live on. Erasing them where they are
  // destroyed would shift the indices a running pass relies on.
  if (_sweepComponents) {
    _sweepComponents = false;
    NoteWidgetTreeChange();  // components are freed below
    for (auto& o : _objects) {
      auto& cs = o->_components;
      cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->_destroyed; }),
               cs.end());
    }
  }
}

void World::Tick(float realDeltaSeconds) {
  _inTick = true;
  _time.Advance(realDeltaSeconds);
  _clock->Tick(realDeltaSeconds);
  _input->BeginFrame(_time.unscaledTime());
  RunStarts();
  RunUpdates();
  _scheduler->Step();
  _tweens->Step();
  _physics->Step();
  _ui->Step(*this);
  _audio->Step(_time.unscaledDeltaTime());
  _input->EndFrame();
  FlushDestroyed();
  // Cleared before the load, as LoadSceneNow would otherwise only put the request off again.
  _inTick = false;
  if (!_requestedScene.empty()) {
    // The request is taken out before loading, so a LoadScene call made by the builder survives
    // for the next tick.
    std::string name = std::move(_requestedScene);
    _requestedScene.clear();
    LoadSceneNow(name);
  }
}

void World::Run(float seconds, float step) {
  if (step <= 0) step = 1.0f / 60.0f;
  double end = _time.unscaledTime() + seconds;
  while (!HasReached(_time.unscaledTime(), end)) {
    // The last step is cut to what remains: 0.25 seconds in steps of 0.1 run as 0.1, 0.1 and about
    // 0.05. The end is kept as a double to limit rounding drift over many steps.
    float dt = static_cast<float>(std::min<double>(step, end - _time.unscaledTime()));
    Tick(dt);
  }
}

}  // namespace engine
