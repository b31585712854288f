#pragma once
// Scene objects: a name, tag, layer, active flag, a Transform (position,
// Euler rotation and scale relative to the parent) and ordered children, plus
// the components attached to it. Objects are owned by their World; Destroy is
// deferred to the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class World;

class Transform {
 public:
  explicit Transform(GameObject* owner) : _gameObject(owner) {}

  GameObject* gameObject() const { return _gameObject; }
  Transform* parent() const { return _parent; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* Find(const std::string& childName) const;  // direct children only

  Vector3 localPosition() const { return _localPosition; }
  Vector3 localEulerAngles() const { return _localEuler; }
  Vector3 localScale() const { return _localScale; }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalPosition(Vector3 p);
  void SetLocalEulerAngles(Vector3 e);
  void SetLocalScale(Vector3 s);

  Vector3 position() const;  // world
  Vector3 eulerAngles() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 worldPosition);
  void SetEulerAngles(Vector3 worldEuler);
  void SetRotation(Quaternion worldRotation);

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  friend class World;
  void Detach();
  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Vector3 _localEuler;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
};

class GameObject {
 public:
  GameObject(World* world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World* world() const { return _world; }
  Transform* transform() { return &_transform; }
  const Transform* transform() const { return &_transform; }

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // On an object that is being destroyed the component is attached inert: no
  // hooks run, IsDestroyed() is true, and it is freed with the object.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  void DestroyComponent(Component* component);

  bool IsDestroyed() const { return _destroyRequested; }
  // Kept when a scene is loaded (only meaningful on root objects).
  bool dontDestroyOnLoad = false;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : _transform.children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  void PropagateActiveChange();
  // Something that decides activeInHierarchy changed (an object's own flag, a
  // parent): every object's remembered answer is stale.
  void NoteHierarchyChange();

  World* _world;
  Transform _transform{this};
  bool _activeSelf = true;
  // activeInHierarchy as last worked out, and the world's hierarchy revision then.
  mutable bool _activeInHierarchy = true;
  mutable uint64_t _activeRevision = 0;
  bool _destroyRequested = false;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
