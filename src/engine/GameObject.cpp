/*
 * Keeps the scene tree, the poses in it and the active state that follows from it. Only local
 * poses are stored; world values are worked out through the parent chain on each call. Active
 * state is cached per object against a revision counter shared by the whole world. A change that
 * can affect it therefore reads the old answer, edits the tree or flag, bumps the counter, and
 * propagates to components and children only if the answer differs.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace engine {

// ---------------------------------------------------------------- Transform

void Transform::Detach() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
  _gameObject->NoteHierarchyChange();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  if (newParent == this || (newParent && newParent->IsChildOf(this))) return;  // would make a cycle
  // The world pose must be read before Detach, while the old parent chain still defines it.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = _gameObject->activeInHierarchy();
  bool wasInWidgets = ShapesWidgetLayout(*_gameObject);
  Detach();
  _parent = newParent;
  _gameObject->NoteHierarchyChange();
  if (newParent) newParent->_children.push_back(this);
  // Asked on both sides of the move, since the object may be leaving a widget tree or entering
  // one.
  if (wasInWidgets || ShapesWidgetLayout(*_gameObject)) NoteWidgetTreeChange();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3::One();
    // World scale is a per-axis product, so division undoes it: world 2 under a parent of 4 gives
    // local 0.5. On an axis where the parent's scale is 0 the world value is stored as it is.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    _localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // Left until the new pose is in place, so hooks set off by the move see the final position.
  if (wasActive != _gameObject->activeInHierarchy()) _gameObject->PropagateActiveChange();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!_parent) {
    auto roots = _gameObject->world()->RootObjects();
    auto it = std::find(roots.begin(), roots.end(), _gameObject);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) {
    _gameObject->world()->SetRootSiblingIndex(_gameObject, index);
    return;
  }
  if (ShapesWidgetLayout(*_gameObject)) NoteWidgetTreeChange();
  auto& s = _parent->_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions with this child already taken out. For A, B, C, moving A to 3
  // clamps to 2 and gives B, C, A, which is why SetAsLastSibling can pass the full child count.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(_parent ? _parent->childCount() : static_cast<int>(_gameObject->world()->RootObjects().size()));
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : _children)
    if (c->_gameObject->name == childName) return c;
  return nullptr;
}

void Transform::SetLocalPosition(Vector3 p) { _localPosition = p; }

void Transform::SetLocalEulerAngles(Vector3 e) {
  // The angles are kept as given beside the quaternion, so 370 degrees reads back as 370;
  // SetRotation instead derives them from the quaternion.
  _localEuler = e;
  _localRotation = Quaternion::FromEuler(e);
}

void Transform::SetLocalScale(Vector3 s) { _localScale = s; }

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = Matrix4::TRS(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return _parent ? _parent->localToWorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

Vector3 Transform::eulerAngles() const { return _parent ? rotation().ToEuler() : _localEuler; }

Vector3 Transform::lossyScale() const {
  return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vector3 worldPosition) {
  _localPosition = _parent ? _parent->worldToLocalMatrix().MultiplyPoint(worldPosition) : worldPosition;
}

void Transform::SetRotation(Quaternion worldRotation) {
  // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  _localRotation = _parent ? _parent->rotation().Inverse() * worldRotation : worldRotation;
  _localEuler = _localRotation.ToEuler();
}

void Transform::SetEulerAngles(Vector3 worldEuler) {
  if (!_parent) {
    SetLocalEulerAngles(worldEuler);
    return;
  }
  SetRotation(Quaternion::FromEuler(worldEuler));
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

// --------------------------------------------------------------- GameObject

GameObject::GameObject(World* world, std::string name_) : name(std::move(name_)), _world(world) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // The passes ask this of every object and component each frame; the answer
  // is kept until something in any hierarchy of the world changes.
  if (_world && _activeRevision == _world->_hierarchyRevision) return _activeInHierarchy;
  // A parent is asked only when this object's own flag is on; the recursion refreshes the
  // ancestors' cached answers on its way.
  bool active = _activeSelf;
  if (active)
    if (const Transform* parent = _transform.parent()) active = parent->gameObject()->activeInHierarchy();
  if (_world) {
    _activeInHierarchy = active;
    _activeRevision = _world->_hierarchyRevision;
  }
  return active;
}

void GameObject::NoteHierarchyChange() {
  // One increment outdates every cached answer in this world without visiting any object.
  if (_world) ++_world->_hierarchyRevision;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool before = activeInHierarchy();
  _activeSelf = active;
  // Must come before the second activeInHierarchy call, which would otherwise return the cached
  // old answer. Under an inactive parent both answers are false and nothing propagates.
  NoteHierarchyChange();
  if (ShapesWidgetLayout(*this)) NoteWidgetTreeChange();
  if (before != activeInHierarchy()) PropagateActiveChange();
}

void GameObject::PropagateActiveChange() {
  bool active = activeInHierarchy();
  // Walked by index because a hook may add a component and reallocate the vector; the component
  // itself stays put behind its unique_ptr.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_destroyed) continue;
    if (active && c->_enabled) {
      _world->Activate(c);
    } else {
      _world->CallOnDisable(c);
    }
  }
  // Iterates over a copy, as hooks may re-parent children. A child whose own flag is off was
  // inactive before and stays so, so its whole subtree is skipped.
  for (Transform* child : std::vector<Transform*>(_transform.children()))
    if (child->gameObject()->_activeSelf) child->gameObject()->PropagateActiveChange();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set only after construction, so a component's constructor still sees a null gameObject().
  c->_gameObject = this;
  if (_destroyRequested) {
    // Nothing joins an object on its way out: it goes with the object and never wakes
    // (a collider would otherwise stay registered after the object is freed).
    c->_destroyed = true;
    Log::Info("GameObject: '" + name + "' is being destroyed; the component added to it stays inert");
  }
  _components.push_back(std::move(component));
  if (ShapesWidgetLayout(*c)) NoteWidgetTreeChange();
  // Comes last, so that hooks run with the component already owned and found by GetComponent.
  if (!c->_destroyed && activeInHierarchy()) _world->Activate(c);
}

void GameObject::DestroyComponent(Component* component) {
  if (!component || component->_destroyed) return;
  if (ShapesWidgetLayout(*component)) NoteWidgetTreeChange();
  _world->TeardownComponent(component);
  _world->_sweepComponents = true;  // freed at the end of the frame
}

}  // namespace engine
