#pragma once
// A behaviour attached to a GameObject. Hooks, all optional:
//   Awake     when the component is added (and its object is active)
//   OnEnable  when it becomes enabled and active
//   Start     once, before its first Update
//   Update    every frame while enabled and active
//   OnDisable when it stops being enabled or active
//   OnDestroy when it or its object is destroyed (end of frame)
//   OnApplicationPause  when the app leaves the foreground (true: sent to the
//             background, minimised, the focus lost) or comes back (false)
// Overlap hooks fire when a collider of this object starts or stops
// overlapping another collider.
//
// A component may be constructed on its own (no object) for pure-logic use;
// the scene hooks then never run.

#include <functional>
#include <string>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnOverlapBegin(Collider2D& /*self*/, Collider2D& /*other*/) {}
  virtual void OnOverlapEnd(Collider2D& /*self*/, Collider2D& /*other*/) {}

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  World* world() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Removed from its object (its OnDestroy has run or is running), or added to an
  // object that was already being destroyed.
  bool IsDestroyed() const { return _destroyed; }
  // `other` is a different component that is still in the scene: the test
  // behind the one-live-instance rule of the singleton components.
  bool IsAnotherLive(const Component* other) const;

  // Routines belong to this component: they stop when it is disabled or destroyed.
  // A component that is not active and enabled (or is being destroyed) starts none.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `fn` after `delaySeconds` of game time. Like routines, the call belongs to
  // this component: it is dropped when the component is disabled, deactivated or
  // destroyed before then, and a component that is not active and enabled schedules none.
  void Invoke(float delaySeconds, std::function<void()> fn);
  void CancelInvokes();

  // Destroys the object this component is on (deferred to the end of the frame).
  void DestroySelf();

 private:
  friend class GameObject;
  friend class World;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _started = false;
  bool _awoken = false;
  bool _destroyed = false;
  bool _wasActive = false;  // last OnEnable/OnDisable state sent
};

}  // namespace engine
