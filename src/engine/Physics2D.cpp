/*
 * Finds which box colliders overlap, tells their objects when an overlap begins or ends, and
 * answers point and ray queries. Colliders register in Awake and leave in OnDestroy; Step compares
 * the current overlaps with those of the step before and sends the hooks. Both the collider list
 * and the pair list stay sorted by creation index, which the merge in Step and the search in
 * FindPair depend on. Queries compute boxes afresh, while OverlapsOf reads the stored pairs.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace engine {

namespace {

uint64_t g_nextColliderIndex = 1;  // only orders colliders; never needs a reset

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

// Coordinates of `d` in the basis (hx, hy); false when the basis is degenerate.
bool ToBoxCoordinates(const WorldBox& box, Vector2 d, float& a, float& b) {
  // Solves d = a * halfX + b * halfY by Cramer's rule; the box edges lie at a or b = 1 and -1.
  // With halfX (2, 0), halfY (0, 1) and d (1, 1), det is 2, a is 0.5 and b is 1, a point on the
  // edge.
  float det = Cross(box.halfX, box.halfY);
  if (std::fabs(det) < 1e-12f) return false;
  a = Cross(d, box.halfY) / det;
  b = Cross(box.halfX, d) / det;
  return true;
}

struct Extent {
  float minX, minY, maxX, maxY;
};

Extent BoundsOf(const WorldBox& box) {
  // Adding absolute parts covers a rotated box: halves (3, 4) and (-4, 3) reach 7 each way.
  float ex = std::fabs(box.halfX.x) + std::fabs(box.halfY.x);
  float ey = std::fabs(box.halfX.y) + std::fabs(box.halfY.y);
  return {box.center.x - ex, box.center.y - ey, box.center.x + ex, box.center.y + ey};
}

bool BoundsOverlap(const Extent& a, const Extent& b) {
  // Inclusive, so boxes that only touch still reach the exact test.
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// The components of `object` that still exist, in their order on the object.
std::vector<Component*> LiveComponentsOf(GameObject* object) {
  // A snapshot: a hook may add or remove components while the others are called.
  std::vector<Component*> out;
  for (const auto& c : object->components())
    if (!c->IsDestroyed()) out.push_back(c.get());
  return out;
}

// Highest sorting order among the sprites drawn for the collider's object.
int TopSortingOrder(const Collider2D* collider) {
  // Stays INT_MIN when no enabled sprite is found, which ranks the collider below those with a
  // higher order.
  int top = INT_MIN;
  for (SpriteRenderer* r : collider->gameObject()->GetComponentsInChildren<SpriteRenderer>())
    if (r->enabled() && r->sprite) top = std::max(top, r->sortingOrder);
  return top;
}

// True when `a` is drawn above `b` (the one a finger picks first).
bool DrawnAbove(const Collider2D* a, const Collider2D* b) {
  int oa = TopSortingOrder(a), ob = TopSortingOrder(b);
  if (oa != ob) return oa > ob;
  // At equal order the collider created later wins.
  return a->creationIndex() > b->creationIndex();
}

}  // namespace

// ------------------------------------------------------------------ WorldBox

bool WorldBox::Contains(Vector2 point) const {
  float a = 0, b = 0;
  if (!ToBoxCoordinates(*this, point - center, a, b)) return false;
  // Measured in half extents, so the margin grows with the box.
  constexpr float tolerance = 1e-5f;
  return std::fabs(a) <= 1 + tolerance && std::fabs(b) <= 1 + tolerance;
}

bool WorldBox::Overlaps(const WorldBox& other) const {
  // Separating axes: the edge normals of both boxes. Touching edges count as overlapping.
  const Vector2 axes[4] = {Perp(halfX), Perp(halfY), Perp(other.halfX), Perp(other.halfY)};
  Vector2 d = other.center - center;
  for (Vector2 n : axes) {
    float r1 = std::fabs(Dot(halfX, n)) + std::fabs(Dot(halfY, n));
    float r2 = std::fabs(Dot(other.halfX, n)) + std::fabs(Dot(other.halfY, n));
    // The axes are not unit length, so the slack is relative to the projected radii. An axis of
    // zero length gives 0 > 0 and separates nothing.
    float slack = 1e-6f * (r1 + r2);
    if (std::fabs(Dot(d, n)) > r1 + r2 + slack) return false;
  }
  return true;
}

// Clips the ray against both pairs of edges in box coordinates. That mapping is linear, so t
// remains a world distance. A box with half size 1 centred 5 ahead gives t from 4 to 6 and returns
// 4; starting inside returns 0, and a miss returns -1.
float WorldBox::RayEntry(Vector2 origin, Vector2 unitDirection, float maxDistance) const {
  float oa = 0, ob = 0, da = 0, db = 0;
  if (!ToBoxCoordinates(*this, origin - center, oa, ob)) return -1;
  ToBoxCoordinates(*this, unitDirection, da, db);
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  auto slab = [&](float o, float d) {
    // A ray parallel to these edges crosses neither: it misses if it starts outside them,
    // otherwise they set no limit on t.
    if (std::fabs(d) < 1e-12f) return std::fabs(o) <= 1 + 1e-5f;
    float t1 = (-1 - o) / d, t2 = (1 - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    return true;
  };
  if (!slab(oa, da) || !slab(ob, db)) return -1;
  float entry = std::max(tMin, 0.0f);
  if (tMax < entry || entry > maxDistance) return -1;
  return entry;
}

// ---------------------------------------------------------------- Colliders

Collider2D::Collider2D() : _creationIndex(g_nextColliderIndex++) {}

bool Collider2D::IsLive() const { return IsActiveAndEnabled() && !gameObject()->IsDestroyed(); }

void Collider2D::Awake() {
  // The stored pointer prevents a second registration and lets OnDestroy reach the same Physics2D.
  if (!_registeredWith && world()) {
    _registeredWith = &world()->physics();
    _registeredWith->Register(this);
  }
}

void Collider2D::OnDestroy() {
  if (_registeredWith) {
    Physics2D* physics = _registeredWith;
    // Cleared before the call, since Unregister runs hooks that could lead back here.
    _registeredWith = nullptr;
    physics->Unregister(this);
  }
}

WorldBox BoxCollider2D::worldBox() const {
  Vector3 half{size.x * 0.5f, size.y * 0.5f, 0};
  // Without a transform, the offset and half sizes serve directly as world values.
  if (!transform()) return {offset, {half.x, 0}, {0, half.y}};
  Matrix4 m = transform()->localToWorldMatrix();
  return {m.MultiplyPoint(Vector3(offset)).XY(), m.MultiplyVector({half.x, 0, 0}).XY(),
          m.MultiplyVector({0, half.y, 0}).XY()};
}

// ---------------------------------------------------------------- Physics2D

void Physics2D::Register(Collider2D* collider) {
  // Colliders may wake in another order than they were constructed, so the place is searched for
  // instead of appending.
  auto at = std::lower_bound(
      _colliders.begin(), _colliders.end(), collider,
      [](const Collider2D* a, const Collider2D* b) { return a->creationIndex() < b->creationIndex(); });
  _colliders.insert(at, collider);
}

void Physics2D::Unregister(Collider2D* collider) {
  _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), collider), _colliders.end());
  std::vector<Pair> ended;
  // Stable, so the remaining pairs keep the order FindPair needs. The ended ones are copied out
  // and erased before any hook runs, as hooks may change the list.
  auto keep = std::stable_partition(_pairs.begin(), _pairs.end(),
                                    [&](const Pair& p) { return p.a != collider && p.b != collider; });
  ended.assign(keep, _pairs.end());
  _pairs.erase(keep, _pairs.end());
  // A collider that goes away while overlapping still owes its partners the end.
  for (const Pair& p : ended) {
    // Partners that never heard a begin get no end.
    if (!p.announced) continue;
    Send(*p.a, *p.b, false);
    Send(*p.b, *p.a, false);
  }
}

// Expects a to have the lower creation index, as stored. The pointer is into _pairs and is invalid
// once that list changes.
Physics2D::Pair* Physics2D::FindPair(const Collider2D* a, const Collider2D* b) {
  auto less = [](const Pair& p, std::pair<uint64_t, uint64_t> key) {
    return std::make_pair(p.a->creationIndex(), p.b->creationIndex()) < key;
  };
  auto key = std::make_pair(a->creationIndex(), b->creationIndex());
  auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key, less);
  return it != _pairs.end() && it->a == a && it->b == b ? &*it : nullptr;
}

void Physics2D::Send(Collider2D& self, Collider2D& other, bool begin) {
  GameObject* object = self.gameObject();
  if (!object || object->IsDestroyed()) return;  // objects on their way out hear no more
  for (Component* c : LiveComponentsOf(object)) {
    if (begin)
      c->OnOverlapBegin(self, other);
    else
      c->OnOverlapEnd(self, other);
  }
}

void Physics2D::Step() {
  struct Live {
    Collider2D* collider;
    WorldBox box;
    Extent bounds;
  };
  std::vector<Live> live;
  live.reserve(_colliders.size());
  for (Collider2D* c : _colliders)
    if (c->IsLive()) {
      WorldBox box = c->worldBox();
      live.push_back({c, box, BoundsOf(box)});
    }

  // Current overlaps, produced already sorted by (a, b) creation index.
  std::vector<Pair> now;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      const Live& a = live[i];
      const Live& b = live[j];
      if (!BoundsOverlap(a.bounds, b.bounds)) continue;
      // Colliders on the same object are not reported against each other.
      if (a.collider->gameObject() == b.collider->gameObject() || !a.box.Overlaps(b.box)) continue;
      now.push_back({a.collider, b.collider, false});
    }

  // Compare with the previous step: both lists are sorted the same way.
  std::vector<Event> ends, begins;
  auto key = [](const Pair& p) { return std::make_pair(p.a->creationIndex(), p.b->creationIndex()); };
  size_t i = 0, j = 0;
  // Merges the two lists: with (1,2), (1,3) before and (1,3), (2,3) now, (1,2) ends, (1,3) carries
  // on and (2,3) begins.
  while (i < _pairs.size() || j < now.size()) {
    if (j == now.size() || (i < _pairs.size() && key(_pairs[i]) < key(now[j]))) {
      if (_pairs[i].announced) ends.push_back({_pairs[i].a, _pairs[i].b});
      ++i;
    } else if (i == _pairs.size() || key(now[j]) < key(_pairs[i])) {
      begins.push_back({now[j].a, now[j].b});
      ++j;
    } else {
      now[j].announced = _pairs[i].announced;
      // A pair whose begin was not delivered last time is queued again.
      if (!now[j].announced) begins.push_back({now[j].a, now[j].b});
      ++i;
      ++j;
    }
  }
  // Replaced before the hooks run, so a hook calling OverlapsOf sees this step's result, without
  // pairs still waiting for their begin.
  _pairs = std::move(now);

  // Hooks may move, disable or destroy colliders; each event re-checks its pair.
  for (const Event& e : ends) {
    Send(*e.a, *e.b, false);
    Send(*e.b, *e.a, false);
  }
  for (const Event& e : begins) {
    Pair* p = FindPair(e.a, e.b);
    if (!p || p->announced) continue;
    // Set before sending: if the first hook unregisters a collider, Unregister then knows that an
    // end is owed.
    p->announced = true;
    Send(*e.a, *e.b, true);
    // Looked up again because the first hook may have removed the pair, and p may no longer be
    // valid.
    if (FindPair(e.a, e.b)) Send(*e.b, *e.a, true);
  }
}

// Reflects the last Step, less any colliders removed since. Partners come out in creation order:
// pairs (1,3), (2,3), (3,5) give 1, 2, 5 for collider 3.
std::vector<Collider2D*> Physics2D::OverlapsOf(const Collider2D* collider) const {
  std::vector<Collider2D*> out;
  for (const Pair& p : _pairs) {
    if (!p.announced) continue;
    if (p.a == collider)
      out.push_back(p.b);
    else if (p.b == collider)
      out.push_back(p.a);
  }
  return out;
}

bool Physics2D::InMask(const Collider2D* collider, int layerMask) {
  int layer = collider->gameObject()->layer;
  return (layerMask & LayerBit(layer)) != 0;
}

// The zero direction turns Raycast into a point query.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) const { return Raycast(point, {0, 0}, 0, layerMask); }

Collider2D* Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
  float length = direction.Length();
  bool pointQuery = !(length > 1e-6f);  // also catches NaN
  Vector2 unit = pointQuery ? Vector2{} : direction * (1.0f / length);
  // A negative or NaN distance becomes 0, leaving only boxes that hold the origin.
  if (!(distance >= 0)) distance = 0;
  Collider2D* best = nullptr;
  float bestDistance = 0;
  for (Collider2D* c : _colliders) {
    if (!c->IsLive() || !InMask(c, layerMask)) continue;
    WorldBox box = c->worldBox();
    float d = pointQuery ? (box.Contains(origin) ? 0.0f : -1.0f) : box.RayEntry(origin, unit, distance);
    if (d < 0) continue;
    constexpr float sameDistance = 1e-5f;
    // Hits within 1e-5 count as equal, and the one drawn on top wins: 2.0 and 2.000005 tie. In a
    // point query each hit is at 0, so drawing order alone decides.
    if (!best || d < bestDistance - sameDistance ||
        (std::fabs(d - bestDistance) <= sameDistance && DrawnAbove(c, best))) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace engine
