/*
 * Registers a scene that deals cards from a full deck to two hands. The scene's builder makes the
 * shared services if they are missing, then the camera, table, holders, dealer, 52 cards and a
 * deal button. The dealer's Start runs the first deal and the button runs later ones, both through
 * Deal. Each deal gathers the cards on the desk, shuffles the list and sends out ten of them in
 * turn.
 */
#include "menu/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cards/Card.h"
#include "cards/CardArt.h"
#include "cards/CardLogic.h"
#include "cards/CardTemplate.h"
#include "cards/Constants.h"
#include "cards/ThemeController.h"
#include "engine/Camera.h"
#include "engine/Painter.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "profile/Data.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

// The felt: a radial green gradient with a wooden rim, drawn once.
SpritePtr Felt() {
  // The static keeps the picture after the first call, so building the scene again reuses it.
  static SpritePtr felt = [] {
    const int w = 540, h = 960;
    auto image = std::make_shared<Image>(w, h);
    Painter p(*image);
    p.FillRoundedRect(0, 0, w, h, 56, Color::Rgb(96, 58, 28));
    // Inset by 14 pixels on each side, which leaves the brown underneath showing as the rim.
    p.FillRoundedRect(14, 14, w - 28, h - 28, 46,
                      Paint::Radial({w / 2.0f, h / 2.0f}, h * 0.6f, Color::Rgb(34, 128, 74), Color::Rgb(12, 70, 40)));
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "demo-felt";
    sprite->image = image;
    // At 96 pixels per unit the 540 by 960 picture covers 5.625 by 10 world units.
    sprite->pixelsPerUnit = 96;
    return SpritePtr(sprite);
  }();
  return felt;
}

class DemoDealer : public Component {
 public:
  Transform* desk = nullptr;
  Transform* playerHand = nullptr;
  Transform* botHand = nullptr;
  // The list's order is the deal order; each shuffle rearranges these pointers.
  std::vector<Card*> deck;

  void Start() override { Deal(); }

  void Deal() {
    // Stops a deal still in progress, as two routines at once would shuffle and move the same
    // cards.
    StopAllRoutines();
    StartRoutine(DealRoutine());
  }

 private:
  Routine DealRoutine() {
    // Everything back on the desk, face down, then shuffled.
    std::vector<Completion> back;
    // Each card lies 0.01 above the one before and draws over it: for 52 cards the orders run from
    // 1 to 103 and the heights from 0 to 0.51.
    for (size_t i = 0; i < deck.size(); ++i) {
      Card* card = deck[i];
      card->FrontActive(false);
      card->SetSortingOrder(static_cast<int>(i) * 2 + 1);
      card->SetRestingValues({0, static_cast<float>(i) * 0.01f, 0}, {0, 0, 0}, Constants::CardRestAnimDuration, false);
      back.push_back(card->DealCard(desk));
    }
    // All the cards must be back before the list is shuffled and dealt from again.
    co_await WhenAll(back);
    CardLogic::Shuffle(deck);
    co_await WaitSeconds{0.5f};

    // The player takes deck places 0 to 4 and the bot 5 to 9, so the deck must hold at least ten
    // cards.
    const int handSize = 5;
    for (int i = 0; i < handSize; ++i) {
      Card* mine = deck[static_cast<size_t>(i)];
      // Centres the hand on 0: five cards stand at X -2.5, -1.25, 0, 1.25 and 2.5. The outer ones
      // sit 0.3 lower and tilt by 15 degrees, the left one by +15 and the right one by -15, which
      // makes a fan.
      float x = (i - (handSize - 1) / 2.0f) * 1.25f;
      mine->SetSortingOrder(200 + i * 2);
      mine->SetRestingValues({x, -std::fabs(x) * 0.12f, 0}, {0, 0, -x * 6.0f}, Constants::CardRestAnimDuration, false);
      // The result is not awaited here: the next card leaves after 0.2 seconds whether or not this
      // one has landed.
      mine->DealCard(playerHand);
      co_await WaitSeconds{0.2f};

      Card* theirs = deck[static_cast<size_t>(i + handSize)];
      theirs->SetSortingOrder(100 + i * 2);
      // The bot's cards use half the spacing, from -1.25 to 1.25, with no drop or tilt.
      theirs->SetRestingValues({x * 0.5f, 0, 0}, {0, 0, 0}, Constants::CardRestAnimDuration, false);
      theirs->DealCard(botHand);
      co_await WaitSeconds{0.2f};
    }
  }
};

GameObject* Holder(World& w, const std::string& name, const std::string& tag, Vector3 position, float scale) {
  GameObject* o = w.CreateObject(name);
  o->tag = tag;
  o->transform()->SetLocalPosition(position);
  o->transform()->SetLocalScale({scale, scale, 1});
  return o;
}

// The box is 1000 wide and one and a half times the font size high, so a size of 96 gets a height
// of 144.
Text* Label(World& w, Transform* parent, const std::string& text, Vector2 position, float size, bool bold,
            Color color = Color::White()) {
  GameObject* o = w.CreateObject("Label", parent);
  o->AddComponent<Widget>()->size = {1000, size * 1.5f};
  o->transform()->SetLocalPosition({position.x, position.y, 0});
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  return t;
}

}  // namespace

void RegisterDemoScene(World& world) {
  // Designs and template are registered once here, ahead of the scene builder that creates cards.
  RegisterCardDesigns();
  CardTemplate::Register();
  world.RegisterScene(DemoSceneName, [](World& w) {
    // The record outlives scene changes, so a later build must find the existing one and not add
    // another.
    if (!Data::Instance) {
      GameObject* record = w.CreateObject("Data");
      record->dontDestroyOnLoad = true;
      record->AddComponent<Data>();
    }
    if (!SoundManager::Instance) {
      GameObject* sound = w.CreateObject("SoundManager");
      sound->AddComponent<SoundManager>();
    }

    GameObject* camera = w.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    // Order -100 keeps the felt beneath the cards, whose lowest order in a deal is 1.
    w.CreateObject("Table")->AddComponent<SpriteRenderer>(Felt(), -100);
    w.CreateObject("ThemeController")->AddComponent<ThemeController>();

    GameObject* desk = Holder(w, "Desk", "Desk", {0, -0.1f, 0}, 0.5f);
    GameObject* player = Holder(w, "PlayerHand", "PlayerCard", {0, -2.75f, 0}, 0.62f);
    GameObject* bot = Holder(w, "BotHand", "BotCard", {0, 3.55f, 0}, 0.4f);

    // The first deal comes from the dealer's Start, which relies on the holders and the deck
    // filled in here.
    auto* dealer = w.CreateObject("Dealer")->AddComponent<DemoDealer>();
    dealer->desk = desk->transform();
    dealer->playerHand = player->transform();
    dealer->botHand = bot->transform();
    // Four suits of values 1 to 13 give 52 cards. The cast relies on the suits being CardType's
    // values 0 to 3.
    for (int suit = 0; suit < 4; ++suit)
      for (int value = 1; value <= 13; ++value)
        dealer->deck.push_back(CreateCard(w, desk->transform(), static_cast<CardType>(suit), value));

    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Label(w, canvas->transform(), "Vask", {0, 400}, 96, true, Color::Rgb(255, 214, 90));
    Label(w, canvas->transform(), "Offline Card Game", {0, 310}, 40, false);

    GameObject* button = w.CreateObject("DealButton", canvas->transform());
    button->AddComponent<Widget>()->size = {380, 110};
    button->transform()->SetLocalPosition({0, -850, 0});
    auto* image = button->AddComponent<UiImage>();
    image->color = Color::Rgb(240, 170, 40);
    auto* press = button->AddComponent<Button>();
    press->targetGraphic = image;
    Label(w, button->transform(), "Deal", {0, 0}, 52, true, Color::Rgb(60, 30, 0));
    Transform* buttonTransform = button->transform();
    // A press in the middle of a deal is allowed: Deal drops the running one and gathers the cards
    // again.
    press->onClick.AddListener([dealer, buttonTransform] {
      if (SoundManager::Instance) SoundManager::Instance->PlaySound({"button"});
      dealer->Deal();
      DoPunchScale(buttonTransform, {0.12f, 0.12f, 0}, 0.3f);
    });
  });
}
