#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

World* Component::world() const { return _gameObject ? _gameObject->world() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (ShapesWidgetLayout(*this)) NoteWidgetTreeChange();
  if (!_gameObject || _destroyed || !_gameObject->activeInHierarchy()) return;
  if (enabled)
    world()->Activate(this);
  else
    world()->CallOnDisable(this);
}

bool Component::IsActiveAndEnabled() const {
  return _gameObject && !_destroyed && _enabled && _gameObject->activeInHierarchy();
}

bool Component::IsAnotherLive(const Component* other) const {
  return other && other != this && !other->_destroyed && other->_gameObject && !other->_gameObject->IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The scheduler refuses (and logs) an owner that is inactive, disabled or going.
  if (!world()) return {0, Completion::AlreadyKilled()};
  return world()->scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
  if (world() && handle.IsValid()) world()->scheduler().Stop(handle.id);
}

void Component::StopAllRoutines() {
  if (world()) world()->scheduler().StopAllRoutinesOf(this);
}

void Component::Invoke(float delaySeconds, std::function<void()> fn) {
  // A component on its way out (even from its own OnDestroy) schedules nothing that could
  // outlive it; the scheduler refuses and logs it.
  if (!world()) return;
  world()->scheduler().Invoke(delaySeconds, std::move(fn), this);
}

void Component::CancelInvokes() {
  if (world()) world()->scheduler().CancelInvokesOf(this);
}

void Component::DestroySelf() {
  if (_gameObject) _gameObject->world()->Destroy(_gameObject);
}

}  // namespace engine
