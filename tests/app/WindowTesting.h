#pragma once
// What the window tests use to act and look as a player does: the real app
// run in a fresh data folder, mouse clicks and keys sent to it as SDL events,
// the way into a table game from the menu, the seat playing itself, and the
// PNG read back.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "cards/Card.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Selectable.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "support/TestSupport.h"
#include "table/CanvasControllerInGame.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TablePlayer.h"

namespace window_testing {

// The real app under the dummy video driver, in a fresh data folder of its
// own, for a returning player (the hint introduction was seen before); the
// data folder and the log are put back afterwards.
class AppWindow : public testing::Test {
 protected:
  AppWindow(const char* folder, int seed) : _folder(folder), _seed(seed) {}
  void SetUp() override {
    previous = engine::Paths::DataDirectory();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    dir = testing_support::FreshDirectory(_folder);
    data = dir / "data";
    std::filesystem::create_directories(data);
    engine::KeyValueStore store(data / "store.db");
    store.SetInt("FirstAutoHintInfoIsShown", 1);
    store.SetInt("autohint", 0);
    ASSERT_TRUE(store.Flush());
  }
  void TearDown() override {
    engine::Paths::SetDataDirectory(previous);
    engine::Log::SetFile(previous / "log.txt");
  }
  // Runs the app (seeded, at most `seconds` of game time); the hook returns true to stop and shoot.
  int Run(const std::filesystem::path& shot, std::vector<std::string> extra, float seconds,
          const app::FrameHook& hook) {
    return RunWith({"--screenshot", shot.string()}, std::move(extra), seconds, hook);
  }
  // The same with no picture taken.
  int Run(std::vector<std::string> extra, float seconds, const app::FrameHook& hook) {
    return RunWith({}, std::move(extra), seconds, hook);
  }

  std::filesystem::path previous, dir, data;

 private:
  int RunWith(std::vector<std::string> shot, std::vector<std::string> extra, float seconds,
              const app::FrameHook& hook) {
    std::vector<std::string> args = {"--data-dir", data.string()};
    args.insert(args.end(), shot.begin(), shot.end());
    args.insert(args.end(),
                {"--frames", std::to_string(static_cast<int>(seconds * 60)), "--seed", std::to_string(_seed)});
    args.insert(args.end(), extra.begin(), extra.end());
    auto options = app::ParseOptions(args);
    EXPECT_TRUE(options.error.empty()) << options.error;
    return app::RunApp(options, hook);
  }
  const char* _folder;
  int _seed;
};

// The window is 540x960: the canvas at half size, no bars.
constexpr float Scale = 0.5f;

struct Pixel {
  int r = 0, g = 0, b = 0;
  float Luminance() const { return (0.2126f * r + 0.7152f * g + 0.0722f * b) / 255.0f; }
};

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    if (SDL_Surface* png = IMG_Load(file.c_str())) {
      _surface = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(png);
    }
  }
  ~Picture() {
    if (_surface) SDL_FreeSurface(_surface);
  }
  bool ok() const { return _surface && _surface->w == 540 && _surface->h == 960; }
  // The share of pixels in a canvas box that pass `test`.
  template <class Test>
  float Share(const engine::ClipRect& box, Test test) const {
    int x0 = std::max(0, static_cast<int>(box.x * Scale)), y0 = std::max(0, static_cast<int>(box.y * Scale));
    int x1 = std::min(_surface->w, static_cast<int>((box.x + box.width) * Scale));
    int y1 = std::min(_surface->h, static_cast<int>((box.y + box.height) * Scale));
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) {
        const uint8_t* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
        hits += test(Pixel{p[0], p[1], p[2]});
      }
    return all ? static_cast<float>(hits) / all : 0.0f;
  }
  // At a canvas point (origin top-left).
  Pixel At(engine::Vector2 canvas) const {
    int x = std::clamp(static_cast<int>(canvas.x * Scale), 0, _surface->w - 1);
    int y = std::clamp(static_cast<int>(canvas.y * Scale), 0, _surface->h - 1);
    const uint8_t* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* _surface = nullptr;
};

// Mouse presses at widgets and world points, released on the next frame.
class Mouse {
 public:
  void ClickScreen(engine::Vector2 screen) {  // origin bottom-left, as touches and widgets use
    int x = static_cast<int>(screen.x * Scale), y = static_cast<int>((engine::CanvasHeight - screen.y) * Scale);
    Push(SDL_MOUSEBUTTONDOWN, x, y);
    _up = {x, y};
  }
  void Click(const engine::GameObject* widgetObject) {
    ClickScreen(widgetObject->GetComponent<engine::Widget>()->CanvasCenter());
  }
  // Call once a frame: finishes a click begun on the frame before.
  void Frame() {
    if (_up) Push(SDL_MOUSEBUTTONUP, _up->first, _up->second);
    _up.reset();
  }
  bool busy() const { return _up.has_value(); }

 private:
  static void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  std::optional<std::pair<int, int>> _up;
};

// A key pressed and let go, as the keyboard sends it.
inline void PressKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// A button of the running scene that a press would reach now; null when there is none.
inline engine::GameObject* Pressable(engine::World& world, const char* name) {
  engine::GameObject* o = world.Find(name);
  auto* button = o ? o->GetComponent<engine::Selectable>() : nullptr;
  return button && button->IsInteractable() ? o : nullptr;
}

// The menu is ready to start a game: its play button, or a room's, takes a press.
inline bool MenuPlayable(engine::World& world) {
  return Pressable(world, "PlayRoom") || Pressable(world, "PlayButton");
}

// No card of `cards` is moving.
inline bool CardsAtRest(engine::World& world, const std::vector<Card*>& cards) {
  return std::none_of(cards.begin(), cards.end(), [&](Card* c) { return world.tweens().IsTweening(c->transform()); });
}

// The canvas box (origin top-left) round a card's rectangle from `from` to
// `to`, in card-local world units, however the card lies.
inline engine::ClipRect CardAreaOnCanvas(engine::World& world, const Card* card, engine::Vector2 from,
                                         engine::Vector2 to) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (float x : {from.x, to.x})
    for (float y : {from.y, to.y}) {
      engine::Vector2 p = engine::Camera::main(world)->WorldToCanvasPoint(card->transform()->TransformPoint({x, y, 0}));
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The table's result screen is up: the round settled and its panel fully shown.
inline bool ResultScreenShown(engine::World& world) {
  auto* round = RoundController::Instance;
  auto* canvas = CanvasControllerInGame::Instance;
  return world.activeSceneName() == PlaySceneName && round && canvas && round->Settled() &&
         canvas->roundEndCanvas->alpha >= 0.999f;
}

// Into a table game from the menu, as a player goes: the play button, or on
// the full menu the room's play button first and then the bet panel's (and,
// when asked, the spread mode on the way); the league's rank popup, shown
// once a run, is closed first. Call every frame while the menu shows.
class MenuWay {
 public:
  explicit MenuWay(bool spreadMode = false) : _spread(spreadMode) {}
  void Frame(engine::World& world, Mouse& mouse, int frame) {
    if (world.activeSceneName() != MainSceneName || mouse.busy() || frame < _next) return;
    _next = frame + 20;
    if (engine::GameObject* popup = Pressable(world, "CloseLeagueStatus")) {
      mouse.Click(popup);
      return;
    }
    if (_spread && !_spreadChosen) {
      if (engine::GameObject* mode = Pressable(world, "SpreadModeButton")) {
        mouse.Click(mode);
        _spreadChosen = true;
      } else if (engine::GameObject* room = Pressable(world, "PlayRoom")) {
        mouse.Click(room);
      }
      return;
    }
    if (engine::GameObject* play = Pressable(world, "PlayButton"))
      mouse.Click(play);
    else if (engine::GameObject* room = Pressable(world, "PlayRoom"))
      mouse.Click(room);
  }

 private:
  bool _spread;
  bool _spreadChosen = false;
  int _next = 10;
};

// The player's seat plays itself with the hints (through injected touches)
// and stops at the result screen; call every frame.
inline void SeatPlaysItself(engine::World& world) {
  if (world.activeSceneName() != PlaySceneName || !MainController::Instance || world.FindObjectOfType<TablePlayer>())
    return;
  auto* player = world.CreateObject("TablePlayer")->AddComponent<TablePlayer>();
  player->continueToResult = true;
  player->playAgain = false;
}

}  // namespace window_testing
