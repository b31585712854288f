#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

struct Hooks : Component {
  std::vector<std::string>* events;
  explicit Hooks(std::vector<std::string>* e) : events(e) {}
  void Awake() override { events->push_back(gameObject()->name + ":awake"); }
  void OnEnable() override { events->push_back(gameObject()->name + ":enable"); }
  void Start() override { events->push_back(gameObject()->name + ":start"); }
  void Update() override { events->push_back(gameObject()->name + ":update"); }
  void OnDisable() override { events->push_back(gameObject()->name + ":disable"); }
  void OnDestroy() override { events->push_back(gameObject()->name + ":destroy"); }
};

}  // namespace

TEST(SceneGraph, LifecycleHooksRunInOrderAndDestroyIsDeferred) {
  std::vector<std::string> events;  // outlives the world, whose teardown still sends hooks
  auto world = testing_support::MakeWorld();
  GameObject* a = world->CreateObject("a");
  a->AddComponent<Hooks>(&events);
  EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable"}));
  world->Tick(0.016f);
  world->Tick(0.016f);
  world->Destroy(a);
  EXPECT_TRUE(world->Find("a") == nullptr);  // gone from lookups at once
  EXPECT_EQ(events.back(), "a:update");      // but hooks wait for the end of the frame
  world->Tick(0.016f);
  EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update", "a:disable",
                                              "a:destroy"}));
  EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST(SceneGraph, ReparentingKeepsWorldOrLocalCoordinates) {
  auto world = testing_support::MakeWorld();
  Transform* parent = world->CreateObject("parent")->transform();
  parent->SetLocalPosition({10, 5, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  Transform* child = world->CreateObject("child")->transform();
  child->SetLocalPosition({1, 0, 0});

  child->SetParent(parent, true);
  EXPECT_TRUE(Approximately(child->position(), {1, 0, 0}));
  EXPECT_TRUE(Approximately(child->localPosition(), {-2.5f, 4.5f, 0}));
  EXPECT_TRUE(Approximately(child->localScale(), {0.5f, 0.5f, 1}));

  Transform* other = world->CreateObject("other")->transform();
  other->SetParent(parent, false);
  other->SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(Approximately(other->position(), {10, 7, 0}));
  EXPECT_TRUE(Approximately(parent->InverseTransformPoint(other->position()), {1, 0, 0}));
  EXPECT_NEAR(other->eulerAngles().z, 90.0f, 1e-3);

  EXPECT_EQ(other->GetSiblingIndex(), 1);
  other->SetSiblingIndex(0);
  EXPECT_EQ(parent->GetChild(0), other);

  Transform* otherRoot = world->CreateObject("root2")->transform();  // roots reorder too
  EXPECT_EQ(otherRoot->GetSiblingIndex(), 1);
  otherRoot->SetAsFirstSibling();
  EXPECT_EQ(otherRoot->GetSiblingIndex(), 0);
  EXPECT_EQ(parent->GetSiblingIndex(), 1);
  parent->SetAsFirstSibling();
  otherRoot->SetAsLastSibling();
  EXPECT_EQ(world->RootObjects().back(), otherRoot->gameObject());
}

TEST(SceneGraph, DeactivatingAParentDisablesChildrenAndFindSkipsThem) {
  std::vector<std::string> events;  // outlives the world, whose teardown still sends hooks
  auto world = testing_support::MakeWorld();
  GameObject* parent = world->CreateObject("p");
  GameObject* child = world->CreateObject("c", parent->transform());
  child->tag = "Card";
  child->AddComponent<Hooks>(&events);
  parent->SetActive(false);
  EXPECT_EQ(events.back(), "c:disable");
  EXPECT_EQ(world->FindWithTag("Card"), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(events.back(), "c:enable");
  EXPECT_EQ(world->FindWithTag("Card"), child);
}

TEST(SceneGraph, LoadingASceneDestroysItsObjectsAndKeepsSurvivors) {
  auto world = testing_support::MakeWorld();
  int built = 0;
  world->RegisterScene("Main", [&](World& w) {
    ++built;
    w.CreateObject("menu");
  });
  world->RegisterScene("Play", [&](World& w) { w.CreateObject("table"); });
  world->LoadSceneNow("Main");
  GameObject* sound = world->CreateObject("sound");
  sound->dontDestroyOnLoad = true;
  world->LoadScene("Play");
  EXPECT_NE(world->Find("menu"), nullptr);  // takes effect at the end of the frame
  world->Tick(0.016f);
  EXPECT_EQ(world->Find("menu"), nullptr);
  EXPECT_NE(world->Find("table"), nullptr);
  EXPECT_EQ(world->Find("sound"), sound);
  EXPECT_EQ(world->activeSceneName(), "Play");
  EXPECT_EQ(built, 1);
}

// Teardown in awkward moments: nothing may run on, or write into, freed memory.
// (These are the cases to run under the sanitizers.)
namespace {

struct LoadsSceneInUpdate : Component {
  int* updates;
  explicit LoadsSceneInUpdate(int* u) : updates(u) {}
  void Update() override {
    world()->LoadSceneNow("Next");
    ++*updates;  // still alive: the load waits for the end of the frame
  }
};

struct InvokesWhileDying : Component {
  int* fired;
  explicit InvokesWhileDying(int* f) : fired(f) {}
  void OnDestroy() override {
    Invoke(0.1f, [this] { ++*fired; });
  }
};

struct AddsWhileDying : Component {
  void OnDisable() override {
    for (int i = 0; i < 8; ++i) gameObject()->AddComponent<Component>();
  }
};

}  // namespace

TEST(SceneGraph, TeardownInAwkwardMomentsTouchesNothingFreed) {
  auto world = testing_support::MakeWorld();
  world->RegisterScene("First", [](World& w) { w.CreateObject("first"); });
  world->RegisterScene("Next", [](World& w) { w.CreateObject("next"); });
  world->LoadSceneNow("First");

  int updates = 0;
  world->Find("first")->AddComponent<LoadsSceneInUpdate>(&updates);
  world->Tick(0.016f);
  EXPECT_EQ(updates, 1);
  EXPECT_NE(world->Find("next"), nullptr);
  EXPECT_EQ(world->Find("first"), nullptr);

  int fired = 0;
  world->CreateObject("dying")->AddComponent<InvokesWhileDying>(&fired);
  world->CreateObject("adder")->AddComponent<AddsWhileDying>();
  world->Destroy(world->Find("dying"));
  world->Destroy(world->Find("adder"));
  world->Run(0.5f);
  EXPECT_EQ(fired, 0);

  // A move given another owner still dies with the object it moves.
  GameObject* holder = world->CreateObject("holder");
  GameObject* card = world->CreateObject("card");
  DoLocalMove(card->transform(), {5, 0, 0}, 1.0f).SetOwner(holder);
  world->Tick(0.1f);
  world->Destroy(card);
  world->Run(1.5f);
  EXPECT_EQ(world->tweens().ActiveCount(), 0);

  // A fade on a component removed from a live object stops with the component.
  GameObject* sprite = world->CreateObject("sprite");
  auto* renderer = sprite->AddComponent<SpriteRenderer>();
  DoFade(renderer, 0.0f, 1.0f);
  world->Tick(0.1f);
  sprite->DestroyComponent(renderer);
  world->Run(1.5f);
  EXPECT_EQ(world->tweens().ActiveCount(), 0);
}

TEST(SceneGraph, CurrentWorldIsAlwaysALiveOne) {
  auto first = testing_support::MakeWorld();
  auto second = testing_support::MakeWorld();
  EXPECT_EQ(World::Current(), second.get());
  first.reset();  // torn down out of creation order
  EXPECT_EQ(World::Current(), second.get());
  second.reset();
  EXPECT_EQ(World::Current(), nullptr);
}

// Nothing new may attach to an object on its way out: whatever a teardown hook
// starts on it would outlive it and then touch freed memory.
namespace {

struct ScalesWhileDying : Component {
  void OnDestroy() override { DoScale(transform(), 2.0f, 1.0f); }
};

struct MovesWhileDisabled : Component {
  void OnDisable() override { DoLocalMove(transform(), {3, 0, 0}, 1.0f); }
};

struct Marker : Component {
  int fired = 0;
};

Routine CountAfterAWhile(int* count) {
  co_await WaitSeconds{0.1f};
  ++*count;
}

// Reaches back to an object destroyed earlier in the same batch.
struct AttachesToOther : Component {
  GameObject* other;
  explicit AttachesToOther(GameObject* o) : other(o) {}
  void OnDestroy() override {
    other->AddComponent<BoxCollider2D>();
    auto* marker = other->GetComponent<Marker>();
    Marker* held = marker ? marker : other->AddComponent<Marker>();
    world()->scheduler().Invoke(
        0.1f, [held] { ++held->fired; }, held);
    world()->scheduler().Start(CountAfterAWhile(&held->fired), held);
    DoScale(other->transform(), 2.0f, 1.0f);
  }
};

}  // namespace

TEST(SceneGraph, NothingNewAttachesToAnObjectBeingDestroyed) {
  auto world = testing_support::MakeWorld();
  GameObject* scaler = world->CreateObject("scaler");
  scaler->AddComponent<ScalesWhileDying>();
  GameObject* mover = world->CreateObject("mover");
  mover->AddComponent<MovesWhileDisabled>();
  GameObject* chained = world->CreateObject("chained");
  Tween slide = DoLocalMove(chained->transform(), {1, 0, 0}, 1.0f);
  slide.done().OnDone([t = chained->transform()] { DoScale(t, 0.5f, 1.0f); });
  // a goes first in the batch; b's OnDestroy then reaches back to it.
  GameObject* a = world->CreateObject("a");
  a->AddComponent<Marker>();
  GameObject* b = world->CreateObject("b");
  b->AddComponent<AttachesToOther>(a);
  world->Tick(0.1f);

  for (const char* name : {"scaler", "mover", "chained", "a", "b"}) world->Destroy(world->Find(name));
  world->Tick(0.1f);
  EXPECT_EQ(world->tweens().ActiveCount(), 0);
  EXPECT_EQ(world->physics().ColliderCount(), 0u);
  EXPECT_EQ(world->scheduler().CallCount(), 0u);
  EXPECT_EQ(world->scheduler().RoutineCount(), 0u);
  EXPECT_TRUE(Log::Contains("is being destroyed"));
  world->Tick(0.1f);  // under the sanitizers: nothing steps a freed transform
  world->Tick(0.1f);
}

namespace {

struct CountsPasses : Component {
  std::map<std::string, int>* starts;
  std::map<std::string, int>* updates;
  bool raise;  // moves its object to the top of the drawing order from Start and Update
  CountsPasses(std::map<std::string, int>* s, std::map<std::string, int>* u, bool r)
      : starts(s), updates(u), raise(r) {}
  void Start() override {
    ++(*starts)[gameObject()->name];
    if (raise) transform()->SetAsLastSibling();
  }
  void Update() override {
    ++(*updates)[gameObject()->name];
    if (raise) transform()->SetAsLastSibling();
  }
};

}  // namespace

TEST(SceneGraph, ReorderingRootsDuringTheFrameRunsEveryObjectOnce) {
  auto world = testing_support::MakeWorld();
  std::map<std::string, int> starts, updates;
  for (const char* name : {"popup", "b", "c", "d"})
    world->CreateObject(name)->AddComponent<CountsPasses>(&starts, &updates, std::string(name) == "popup");
  const std::map<std::string, int> once{{"popup", 1}, {"b", 1}, {"c", 1}, {"d", 1}};
  world->Tick(0.016f);
  EXPECT_EQ(starts, once);
  EXPECT_EQ(updates, once);
  world->Tick(0.016f);
  EXPECT_EQ(updates, (std::map<std::string, int>{{"popup", 2}, {"b", 2}, {"c", 2}, {"d", 2}}));
  EXPECT_EQ(world->RootObjects().back()->name, "popup");
}

// activeInHierarchy is remembered between changes; every kind of change that
// can alter it shows at once, deep in the tree too, and a Start still comes
// to a component made live by any of them.
TEST(SceneGraph, ActiveInHierarchyFollowsEveryChangeOfTheTree) {
  std::vector<std::string> events;
  auto world = testing_support::MakeWorld();
  GameObject* root = world->CreateObject("root");
  GameObject* mid = world->CreateObject("mid");
  GameObject* leaf = world->CreateObject("leaf");
  GameObject* other = world->CreateObject("other");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  auto walked = [](const GameObject* o) {  // the answer worked out from scratch
    for (const Transform* t = o->transform(); t; t = t->parent())
      if (!t->gameObject()->activeSelf()) return false;
    return true;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  std::vector<Step> steps{
      {"root off", [&] { root->SetActive(false); }},
      {"leaf moved under other", [&] { leaf->transform()->SetParent(other->transform()); }},
      {"other off", [&] { other->SetActive(false); }},
      {"leaf back under mid", [&] { leaf->transform()->SetParent(mid->transform()); }},
      {"root on", [&] { root->SetActive(true); }},
      {"mid off", [&] { mid->SetActive(false); }},
      {"leaf to the top", [&] { leaf->transform()->SetParent(nullptr); }},
      {"leaf under other, other on",
       [&] {
         leaf->transform()->SetParent(other->transform());
         other->SetActive(true);
       }},
      {"leaf back under mid, other destroyed",
       [&] {
         leaf->transform()->SetParent(mid->transform());
         world->Destroy(other);
         other = nullptr;
       }},
  };
  leaf->SetActive(false);
  leaf->AddComponent<Hooks>(&events);
  leaf->SetActive(true);
  for (const Step& step : steps) {
    step.change();
    world->Tick(0.016f);
    for (GameObject* o : {root, mid, leaf, other}) {
      if (!o) continue;
      EXPECT_EQ(o->activeInHierarchy(), walked(o)) << step.what << ": " << o->name;
    }
  }
  // The leaf went live again and again: its Start ran once.
  EXPECT_EQ(std::count(events.begin(), events.end(), "leaf:start"), 1);
}
