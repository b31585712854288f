#pragma once
// 2D overlap physics for drag and drop and touch picking. There is no
// simulation: colliders are boxes that follow their objects, and once per
// frame the world reports which pairs started or stopped overlapping
// (Component::OnOverlapBegin / OnOverlapEnd on every component of both
// objects). Point and ray queries find the collider under a finger; where
// several contain the point, the one drawn on top counts first.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Physics2D;

// A collider's outline in world space: a parallelogram (a box after the
// object's rotation and scale), centre plus two half-edge vectors.
struct WorldBox {
  Vector2 center;
  Vector2 halfX;  // from the centre to the middle of the right edge
  Vector2 halfY;  // from the centre to the middle of the top edge
  bool Contains(Vector2 point) const;
  bool Overlaps(const WorldBox& other) const;
  // Distance along a unit direction from `origin` to where the ray enters the box
  // (0 when it starts inside); negative when the ray misses within `maxDistance`.
  float RayEntry(Vector2 origin, Vector2 unitDirection, float maxDistance) const;
};

class Collider2D : public Component {
 public:
  Collider2D();
  Vector2 offset;  // local space

  virtual WorldBox worldBox() const = 0;
  // Takes part in overlaps and queries: enabled, its object active and not being destroyed.
  bool IsLive() const;
  // Order of creation, for deterministic event order and tie-breaks.
  uint64_t creationIndex() const { return _creationIndex; }

  void Awake() override;
  void OnDestroy() override;

 private:
  uint64_t _creationIndex;
  Physics2D* _registeredWith = nullptr;
};

class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vector2 size_, Vector2 offset_ = {}) : size(size_) { offset = offset_; }
  Vector2 size{1, 1};  // local space
  WorldBox worldBox() const override;
};

class Physics2D {
 public:
  Physics2D() = default;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Finds pairs that started or stopped overlapping since the last step and sends
  // the hooks: every end first, then every begin, each in collider creation order.
  void Step();

  // The collider a ray hits first within `distance`; a zero direction is a point
  // query. Among hits at the same distance the top-most drawn object wins (highest
  // sprite sorting order on the collider's object or its children, then the most
  // recently created collider). layerMask bit n selects GameObject layer n.
  Collider2D* Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask = AllLayers) const;
  Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers) const;

  static constexpr int AllLayers = -1;
  static constexpr int LayerBit(int layer) { return layer >= 0 && layer < 32 ? int(1u << layer) : 0; }

  // Live pairs currently overlapping `collider` (as of the last step).
  std::vector<Collider2D*> OverlapsOf(const Collider2D* collider) const;
  size_t ColliderCount() const { return _colliders.size(); }

 private:
  friend class Collider2D;
  struct Pair {
    Collider2D* a;  // lower creation index
    Collider2D* b;
    bool announced;  // the begin has been sent (an end is owed)
  };
  struct Event {
    Collider2D* a;
    Collider2D* b;
  };
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  Pair* FindPair(const Collider2D* a, const Collider2D* b);
  static void Send(Collider2D& self, Collider2D& other, bool begin);
  static bool InMask(const Collider2D* collider, int layerMask);

  std::vector<Collider2D*> _colliders;  // by creation index
  std::vector<Pair> _pairs;             // by (a, b) creation index
};

}  // namespace engine
