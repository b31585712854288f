/*
 * Registers a builder that assembles the demo scene in code and draws its card, table and button
 * art pixel by pixel. The builder hands the card transforms to a fan component, which deals them
 * when it starts. The button deals through the same method, so a deal can be interrupted and begun
 * again at any moment.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace app {

using namespace engine;

namespace {

// Packs red into the lowest byte and alpha into the highest. Clamping keeps a channel from
// spilling into its neighbour, and adding 0.5 rounds to nearest: 0.5 becomes 128.
uint32_t Pack(Color c) {
  auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

// A rounded rectangle with a border, anti-aliased at the corners.
SpritePtr RoundedCard(int w, int h, Color fill, Color border, float radius) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixels are measured at their centres.
      float px = x + 0.5f, py = y + 0.5f;
      // The nearest point of the rectangle inset by the radius; the distance to it gives straight
      // sides and round corners with one formula. On a 120x168 card with radius 14, pixel (0, 0)
      // gets d of about 5.1 and is skipped, while (0, 84) gets -0.5 and is fully covered. The
      // radius must not exceed half of either side, or the clamp bounds cross.
      float cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
      float d = std::hypot(px - cx, py - cy) - radius;  // < 0 inside
      float edge = std::min({px, py, w - px, h - py});
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      // The border is 6 pixels wide. The radius must be at least 6: d never falls below -radius,
      // so a smaller one would turn the whole card into border.
      bool onBorder = d > -6 || edge < 6;
      Color c = onBorder ? border : fill;
      image->At(x, y) = Pack(c.WithAlpha(c.a * coverage));
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "demo-card";
  sprite->image = image;
  return sprite;
}

class DemoFan : public Component {
 public:
  // Not owned. The order matters: the index sets each card's delay, place and angle.
  std::vector<Transform*> cards;
  void Deal() {
    for (size_t i = 0; i < cards.size(); ++i) {
      Transform* t = cards[i];
      // A new deal may come while the last one still runs; its old tweens would fight the new ones
      // over the same card.
      world()->tweens().KillTweensOf(t);
      t->SetLocalPosition({0, -6, 0});
      t->SetLocalEulerAngles({0, 0, 0});
      // Laid out for five cards, with index 2 upright in the middle: card 0 turns 24 degrees, card
      // 4 turns -24.
      float angle = (static_cast<float>(i) - 2.0f) * -12.0f;
      Sequence seq = MakeSequence(*world());
      // Card 4 waits 0.48 s and lands at about 0.93 s.
      seq.AppendInterval(0.12f * static_cast<float>(i));
      // Outer cards sit lower to form an arc: card 0 goes to (-1.5, -1.44), card 2 to (0, -1.2).
      seq.Append(DoLocalMove(t, {(static_cast<float>(i) - 2.0f) * 0.75f, -1.2f - std::fabs(i - 2.0f) * 0.12f, 0}, 0.45f)
                     .SetEase(Ease::OutBack));
      // Joined, not appended, so the card turns while it moves.
      seq.Join(DoLocalRotate(t, {0, 0, angle}, 0.45f));
    }
  }
  void Start() override { Deal(); }
};

}  // namespace

void RegisterDemoScene(World& world) {
  world.RegisterScene(DemoSceneName, [](World& w) {
    GameObject* camera = w.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();

    GameObject* table = w.CreateObject("Table");
    table->AddComponent<SpriteRenderer>(RoundedCard(520, 860, Color::Rgb(22, 110, 62), Color::Rgb(120, 72, 30), 60), -10);
    table->transform()->SetLocalScale({1.0f, 1.0f, 1});

    GameObject* fanObject = w.CreateObject("Fan");
    auto* fan = fanObject->AddComponent<DemoFan>();
    const Color suits[] = {Color::Rgb(200, 30, 40), Color::Rgb(30, 30, 30)};
    for (int i = 0; i < 5; ++i) {
      // A child of the fan, so the positions set by a deal are relative to the fan.
      GameObject* card = w.CreateObject("Card" + std::to_string(i), fanObject->transform());
      card->AddComponent<SpriteRenderer>(RoundedCard(120, 168, Color::Rgb(250, 248, 240), suits[i % 2], 14), 2 * i);
      fan->cards.push_back(card->transform());
    }

    GameObject* canvasObject = w.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* title = w.CreateObject("Title", canvasObject->transform());
    auto* titleWidget = title->AddComponent<Widget>();
    titleWidget->size = {1000, 140};
    title->transform()->SetLocalPosition({0, 700, 0});
    auto* text = title->AddComponent<Text>();
    text->text = "Vask";
    text->fontSize = 120;
    text->bold = true;
    text->color = Color::Rgb(255, 214, 90);

    GameObject* subtitle = w.CreateObject("Subtitle", canvasObject->transform());
    subtitle->AddComponent<Widget>()->size = {1000, 60};
    subtitle->transform()->SetLocalPosition({0, 590, 0});
    auto* sub = subtitle->AddComponent<Text>();
    sub->text = "Offline Card Game";
    sub->fontSize = 48;

    GameObject* button = w.CreateObject("DealButton", canvasObject->transform());
    button->AddComponent<Widget>()->size = {420, 130};
    button->transform()->SetLocalPosition({0, -700, 0});
    auto* image = button->AddComponent<UiImage>();
    image->sprite = RoundedCard(420, 130, Color::Rgb(240, 170, 40), Color::Rgb(160, 90, 10), 40);
    auto* press = button->AddComponent<Button>();
    press->targetGraphic = image;
    GameObject* label = w.CreateObject("Label", button->transform());
    label->AddComponent<Widget>()->size = {420, 130};
    auto* labelText = label->AddComponent<Text>();
    labelText->text = "Deal";
    labelText->fontSize = 56;
    labelText->bold = true;
    Transform* buttonTransform = button->transform();
    // Captures the pointers by value, since the builder's locals are gone when a press arrives.
    press->onClick.AddListener([fan, buttonTransform] {
      fan->Deal();
      DoPunchScale(buttonTransform, {0.15f, 0.15f, 0}, 0.3f);
    });
  });
}

}  // namespace app
