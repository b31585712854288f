#include <gtest/gtest.h>

#include "engine/GameObject.h"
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
  EXPECT_EQ(events.back(), "a:update");       // but hooks wait for the end of the frame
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
