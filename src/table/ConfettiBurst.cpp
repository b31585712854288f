/*
 * Play clears the pieces of an earlier burst, creates new ones above the screen with random size,
 * drift, spin and delay, and schedules their removal. The list of pieces is the only state:
 * IsPlaying stays true until that removal empties it, even if the last piece has already landed.
 */
#include "table/ConfettiBurst.h"

#include <cstdint>
#include <string>

#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "table/IconArt.h"
#include "table/OverlayWidgets.h"

using namespace engine;
using table::Node;

void ConfettiBurst::Play() {
  World* w = world();
  if (!w) return;
  // A piece may already have been destroyed elsewhere, so each is checked before it is destroyed.
  for (GameObject* piece : _pieces)
    if (w->IsAlive(piece)) w->Destroy(piece);
  _pieces.clear();
  // Its own little generator: confetti must not disturb the game's random draws.
  uint32_t state = 0x9E3779B9u ^ static_cast<uint32_t>(w->time().frameCount());
  auto next = [&state](float lo, float hi) {
    // The upper 24 bits of the state become a fraction of the range: one half turns next(-540,
    // 540) into 0.
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  const Color colours[] = {Color::Rgb(255, 70, 90),  Color::Rgb(255, 200, 40), Color::Rgb(70, 200, 120),
                           Color::Rgb(60, 150, 255), Color::Rgb(200, 90, 255), Color::Rgb(255, 140, 40)};
  for (int i = 0; i < PieceCount; ++i) {
    int kind = i % 3;
    float scale = next(0.9f, 1.7f);
    Vector2 size = kind == 0 ? Vector2{28, 16} : kind == 1 ? Vector2{20, 20} : Vector2{26, 27};
    GameObject* piece = Node(*w, "Confetti", transform(), {next(-540, 540), next(980, 1400)}, size * scale);
    auto* image = piece->AddComponent<UiImage>();
    image->sprite = IconArt::Get("Confetti" + std::to_string(kind));
    image->color = colours[i % 6];
    image->raycastTarget = false;
    Transform* t = piece->transform();
    float fall = next(2.2f, Lifetime);
    Vector3 end{t->localPosition().x + next(-220, 220), -1100, 0};
    DoLocalMove(t, end, fall).SetEase(Ease::InOutSine).SetDelay(next(0, 0.6f));
    t->SetLocalEulerAngles({0, 0, next(0, 360)});
    DoLocalRotate(t, {0, 0, next(-900, 900)}, fall).SetEase(Ease::Linear);
    _pieces.push_back(piece);
  }
  // The slowest piece starts after 0.6 s and falls for 3.2 s, ending at 3.8 s, so the removal at
  // 3.9 s cuts no fall short.
  Invoke(Lifetime + 0.7f, [this] {
    for (GameObject* piece : _pieces)
      if (world()->IsAlive(piece)) world()->Destroy(piece);
    _pieces.clear();
  });
}

bool ConfettiBurst::IsPlaying() const { return !_pieces.empty(); }
