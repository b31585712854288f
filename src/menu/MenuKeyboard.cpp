/*
 * Lets the menu be used from a keyboard: left and right turn the carousel, Tab, Down and Up move a
 * focus from button to button, and Return presses the focused one. Update reads the keys and ends
 * in PlaceRing, which hangs a ring on the focused button while keys are in use. Each choice of
 * button goes through Reachable, so what lies under an open panel drops out without the panels
 * knowing of the keyboard. _focused and _focusedObject must change together, because the object is
 * what Update tests for being alive.
 */
#include "menu/MenuKeyboard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Painter.h"
#include "engine/Selectable.h"
#include "engine/Ui.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "menu/MenuWidgets.h"
#include "menu/PageArrows.h"

using engine::Key;

namespace {

// Room round the button on each side, canvas pixels.
constexpr float RingMargin = 14;

}  // namespace

// Asks the UI what a press at the button's centre would hit, so a button covered at its centre
// does not count even if its edges show.
bool MenuKeyboard::Reachable(engine::Button* button) const {
  if (!button || !button->IsInteractable()) return false;
  return world()->ui().PressTargetAt(*world(), button->widget()->CanvasCenter()) == button;
}

std::vector<engine::Button*> MenuKeyboard::ReachableButtons() const {
  std::vector<engine::Button*> out;
  for (engine::GameObject* root : world()->RootObjects())
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
      if (Reachable(b)) out.push_back(b);
  // Centres up to 20 apart in height count as one row: buttons at y = 500 and y = 490 are ordered
  // by x alone.
  std::stable_sort(out.begin(), out.end(), [](engine::Button* a, engine::Button* b) {
    const engine::Vector2 pa = a->widget()->CanvasCenter(), pb = b->widget()->CanvasCenter();
    if (std::abs(pa.y - pb.y) > 20) return pa.y > pb.y;  // y is up: the higher first
    return pa.x < pb.x;
  });
  return out;
}

bool MenuKeyboard::TurnCarousel(bool right) {
  for (engine::GameObject* root : world()->RootObjects())
    for (PageArrows* arrows : root->GetComponentsInChildren<PageArrows>()) {
      engine::UiImage* arrow = right ? arrows->right : arrows->left;
      auto* button = arrow ? arrow->gameObject()->GetComponent<engine::Button>() : nullptr;
      // The arrows of a covered carousel fail this test, so the search goes on to one that can be
      // pressed.
      if (Reachable(button)) {
        button->Press();
        return true;
      }
    }
  return false;
}

engine::Button* MenuKeyboard::DefaultFocus() const {
  const std::vector<engine::Button*> buttons = ReachableButtons();
  // The order of PreferredNames decides before the place on the screen; without a match, the first
  // button in reading order is taken.
  for (const char* name : PreferredNames)
    for (engine::Button* b : buttons)
      if (b->gameObject()->name == name) return b;
  return buttons.empty() ? nullptr : buttons.front();
}

void MenuKeyboard::MoveFocus(int step) {
  const std::vector<engine::Button*> buttons = ReachableButtons();
  if (buttons.empty()) return;
  auto at = std::find(buttons.begin(), buttons.end(), Focused());
  int next = 0;
  // A focus that is no longer in the list restarts at the default button, and the step is not
  // applied.
  if (at == buttons.end()) {
    engine::Button* start = DefaultFocus();
    next = static_cast<int>(std::find(buttons.begin(), buttons.end(), start) - buttons.begin());
  } else {
    const int n = static_cast<int>(buttons.size());
    // The remainder of a negative number is negative in C++, hence the second + n. With five
    // buttons, one step back from 0 gives (-1 + 5) % 5 = 4.
    next = ((static_cast<int>(at - buttons.begin()) + step) % n + n) % n;
  }
  _focused = buttons[static_cast<size_t>(next)];
  _focusedObject = _focused->gameObject();
}

void MenuKeyboard::Update() {
  // Forget a button that is gone.
  if (_focusedObject && !world()->IsAlive(_focusedObject)) _focused = nullptr, _focusedObject = nullptr;
  // The ring is a child of a button and can be destroyed with it; dropping both pointers makes
  // PlaceRing build a new one.
  if (_ring && !world()->IsAlive(_ring)) _ring = nullptr, _ringImage = nullptr;
  engine::Input& input = world()->input();
  // A new touch hides the ring, unless a key goes down in the same frame and brings it back below.
  for (const engine::Touch& touch : input.touches())
    if (touch.phase == engine::TouchPhase::Began) _keysInUse = false;
  // While a text field has the focus, the keys are left to it.
  if (world()->ui().focusedInput()) {
    PlaceRing();
    return;
  }
  const bool left = input.GetKeyDown(Key::Left), right = input.GetKeyDown(Key::Right);
  const bool next = input.GetKeyDown(Key::Tab) || input.GetKeyDown(Key::Down), back = input.GetKeyDown(Key::Up);
  const bool enter = input.GetKeyDown(Key::Return);
  if (left || right || next || back || enter) {
    // The first key shows where the focus is before it moves it.
    const bool wasInUse = _keysInUse;
    _keysInUse = true;
    // Left and right together cancel out. The page turns before the focus is tested, since turning
    // may change which buttons can be reached.
    if (left != right) TurnCarousel(right);
    if (!Reachable(Focused())) {
      _focused = DefaultFocus();
      _focusedObject = _focused ? _focused->gameObject() : nullptr;
    } else if (wasInUse && next != back) {
      MoveFocus(next ? 1 : -1);
    }
    // Return needs no earlier key: the first press both shows the focus and presses that button.
    if (enter && Reachable(Focused())) {
      engine::Button* pressed = _focused;
      pressed->Press();
    }
  }
  PlaceRing();
}

engine::SpritePtr MenuKeyboard::RingSprite(int width, int height) {
  // One ring is kept per pixel size, and the entry is still empty when a size is first asked for.
  auto& sprite = _ringSprites[{width, height}];
  if (sprite) return sprite;
  auto image = std::make_shared<engine::Image>(width, height);
  engine::Painter p(*image);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The corner is 0.3 of the shorter side, at most 34: a height of 88 gives 26.4, a height of 200
  // gives 34.
  const float r = std::min(34.0f, std::min(w, h) * 0.3f);
  p.StrokeRoundedRect(4, 4, w - 8, h - 8, r, 8, mainmenu::Gold);
  p.StrokeRoundedRect(12, 12, w - 24, h - 24, std::max(4.0f, r - 8), 3, engine::Color::Rgb(255, 250, 225, 220));
  auto made = std::make_shared<engine::Sprite>();
  made->name = "Menu/KeyFocusRing";
  made->image = image;
  sprite = made;
  return sprite;
}

void MenuKeyboard::PlaceRing() {
  // A panel that opened over the focus (or closed under it) hands the focus to its own play button.
  if (_keysInUse && !Reachable(Focused())) {
    _focused = DefaultFocus();
    _focusedObject = _focused ? _focused->gameObject() : nullptr;
  }
  const bool show = _keysInUse && Reachable(Focused());
  if (!show) {
    if (_ring && _ring->activeSelf()) _ring->SetActive(false);
    return;
  }
  if (!_ring) {
    _ring = world()->CreateObject("KeyFocusRing");
    _ring->AddComponent<engine::Widget>();
    _ringImage = _ring->AddComponent<engine::UiImage>();
    // The ring lies over the button's centre; if it took presses, Reachable would no longer find
    // the button under it.
    _ringImage->raycastTarget = false;
  }
  engine::Transform* at = _focused->transform();
  // Size and sprite are set only when the ring moves to another button. A 200 by 80 button gets a
  // 228 by 108 ring, 14 more on each side.
  if (_ring->transform()->parent() != at) {
    _ring->transform()->SetParent(at, false);
    auto* widget = _ring->GetComponent<engine::Widget>();
    widget->StretchToParent();
    widget->size = {2 * RingMargin, 2 * RingMargin};
    const engine::Vector2 size = _focused->widget()->RectSize();
    _ringImage->sprite =
        RingSprite(static_cast<int>(size.x + 2 * RingMargin), static_cast<int>(size.y + 2 * RingMargin));
  }
  if (!_ring->activeSelf()) _ring->SetActive(true);
}

bool MenuKeyboard::RingShown() const { return _ring && world()->IsAlive(_ring) && _ring->activeInHierarchy(); }

void MenuKeyboard::OnDestroy() {
  // The ring may already have gone with the button it hung on, so it is destroyed only if still
  // alive.
  if (_ring && world() && world()->IsAlive(_ring)) world()->Destroy(_ring);
  _ring = nullptr;
}
