/*
 * Builds a simple start screen entirely in code: services and table art first, then the camera, a
 * canvas for the background and a canvas for the controls, whose widgets come from the helpers
 * Box, Label and MakeButton. The two mode buttons write the choice into Data through ModeSwitch,
 * which then recolours them. Play clears the earned gold and hands over to the ButtonController.
 * The labels are filled once during the build, so they do not follow later changes to the record.
 */
#include "menu/PlaceholderMain.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "profile/ButtonController.h"
#include "profile/Data.h"
#include "services/SoundManager.h"
#include "table/PlayScene.h"
#include "table/TablePlayer.h"
#include "table/TableArt.h"

using namespace engine;

namespace {

GameObject* Box(World& w, Transform* parent, const std::string& name, Vector2 position, Vector2 size) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Widget>()->size = size;
  o->transform()->SetLocalPosition({position.x, position.y, 0});
  return o;
}

Text* Label(World& w, Transform* parent, const std::string& text, Vector2 position, float size, bool bold,
            Color color = Color::White()) {
  // The box is 1.6 times as high as the font size, so size 140 gets a height of 224; the width
  // stays 1000 whatever the text.
  auto* t = Box(w, parent, "Label", position, {1000, size * 1.6f})->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  return t;
}

Button* MakeButton(World& w, Transform* parent, const std::string& name, const std::string& text, Vector2 position,
                   Vector2 size, Color color, UiImage** imageOut = nullptr) {
  GameObject* o = Box(w, parent, name, position, size);
  auto* image = o->AddComponent<UiImage>();
  image->color = color;
  auto* button = o->AddComponent<Button>();
  button->targetGraphic = image;
  // The caption scales with the button's height: 130 gives a font size of 54.6, 170 gives 71.4.
  Label(w, o->transform(), text, {0, 0}, size.y * 0.42f, true, Color::Rgb(40, 24, 0));
  // Hands the background image back to a caller that recolours it later, as ModeSwitch does; Play
  // leaves this null.
  if (imageOut) *imageOut = image;
  return button;
}

// The knock/spread switch: two buttons, the chosen mode lit.
class ModeSwitch : public Component {
 public:
  UiImage* knock = nullptr;
  UiImage* spread = nullptr;
  Text* bet = nullptr;
  // Data::Knock and Data::Type hold the same choice in two forms, so they are written together,
  // and before Show, which takes the colours from Data::Knock.
  void Choose(bool knockMode) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound({"knockbutton"});
    Data::Knock = knockMode;
    Data::Type = knockMode ? GameType::Knock : GameType::Spread;
    Show();
  }
  void Show() {
    const Color lit = Color::Rgb(250, 200, 60), dim = Color::Rgb(110, 120, 128);
    if (knock) knock->color = Data::Knock ? lit : dim;
    if (spread) spread->color = Data::Knock ? dim : lit;
  }
};

// The autoplay demo: presses Play after a moment.
class AutoStart : public Component {
 public:
  Button* play = nullptr;
  void Start() override {
    // Whether the button can be pressed is tested when the delay ends, not when it is set up.
    Invoke(1.5f, [this] {
      if (play && play->IsInteractable()) play->Press();
    });
  }
};

}  // namespace

void BuildPlaceholderMain(World& w) {
  EnsureSceneServices(w);
  // Comes before the felt's sprite is loaded by its TableArt path from the same resources further
  // down.
  TableArt::Register(w.resources());
  ButtonController* buttons = MakeButtonController(w);
  // Static values outlive a scene, so both are reset each time this one is built.
  ButtonController::FromTournament = false;
  Data::IsLeague = 0;

  GameObject* camera = w.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  // Half the visible height: 10 / 1080 * 0.5 * 1920 is about 8.89, so a 1080 by 1920 view is 10
  // units wide and about 17.8 high.
  camera->AddComponent<Camera>()->orthographicSize = 10.0f / 1080.0f * 0.5f * 1920.0f;
  GameObject* back = w.CreateObject("BackCanvas");
  back->AddComponent<Canvas>()->sortingOrder = -100;
  GameObject* felt = w.CreateObject("Felt", back->transform());
  felt->AddComponent<Widget>()->StretchToParent();
  auto* feltImage = felt->AddComponent<UiImage>();
  feltImage->sprite = w.resources().LoadSprite(TableArt::FeltPath(0));
  // The felt fills its whole canvas, so it is kept out of raycasts and takes no presses.
  feltImage->raycastTarget = false;

  GameObject* canvas = w.CreateObject("MainCanvas");
  canvas->AddComponent<Canvas>();
  Transform* root = canvas->transform();
  Label(w, root, "Vask", {0, 640}, 140, true, Color::Rgb(255, 214, 90));
  Label(w, root, "Offline Card Game", {0, 520}, 48, false);
  Label(w, root, Data::PlayerName.empty() ? std::string("Player") : Data::PlayerName, {0, 300}, 64, true);
  Label(w, root, "Gold: " + std::to_string(Data::PlayerBet), {0, 200}, 52, false, Color::Rgb(255, 230, 120));
  Label(w, root, "Level " + std::to_string(Data::LevelOf(Data::Level)), {0, 110}, 52, false);

  auto* mode = canvas->AddComponent<ModeSwitch>();
  Button* knock = MakeButton(w, root, "KnockModeButton", "Knock", {-230, -120}, {400, 130}, Color::White(), &mode->knock);
  Button* spread =
      MakeButton(w, root, "SpreadModeButton", "Spread", {230, -120}, {400, 130}, Color::White(), &mode->spread);
  knock->onClick.AddListener([mode] { mode->Choose(true); });
  spread->onClick.AddListener([mode] { mode->Choose(false); });
  // Lights the mode already held in Data; until this call both buttons are plain white.
  mode->Show();

  Label(w, root, "Bet: " + std::to_string(Data::Bet), {0, -330}, 52, false);
  Button* play = MakeButton(w, root, "PlayButton", "Play", {0, -520}, {520, 170}, Color::Rgb(240, 170, 40));
  play->onClick.AddListener([buttons] {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound({"button"});
    // Cleared before the scene changes, so the next game does not start with the amount left by an
    // earlier one.
    Data::EarnGold = 0;
    buttons->PlayScene();
  });
  if (TablePlayer::Autoplay) canvas->AddComponent<AutoStart>()->play = play;
}
