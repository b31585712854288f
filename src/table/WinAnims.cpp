/*
 * Puts a knocker and a drum into the scene and moves them with one tween sequence per knock. Build
 * creates the pair and wires their transforms, and the starting places are then recorded once, by
 * Start or by the first KnockAnim. Each KnockAnim resets place, angle and opacity before it
 * starts, so it can be played again.
 */
#include "table/WinAnims.h"

#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "services/SoundManager.h"
#include "table/IconArt.h"

using namespace engine;

WinAnims* WinAnims::Build(World& world) {
  IconArt::Register();
  GameObject* root = world.CreateObject("WinAnims");
  auto* anims = root->AddComponent<WinAnims>();
  // Awake has refused the new component because another is live: that one is returned, before any
  // pictures are made.
  if (Instance != anims) return Instance;
  GameObject* knocker = world.CreateObject("Knocker", root->transform());
  knocker->AddComponent<SpriteRenderer>(IconArt::Get("Knocker"), SortingOrder + 1);
  knocker->transform()->SetPosition(KnockerRest);
  knocker->transform()->SetLocalEulerAngles({0, 0, 263});
  GameObject* drum = world.CreateObject("Drum", root->transform());
  drum->AddComponent<SpriteRenderer>(IconArt::Get("Drum"), SortingOrder);
  drum->transform()->SetPosition(DrumRest);
  anims->_knockershape = knocker->transform();
  anims->_drumshape = drum->transform();
  return anims;
}

void WinAnims::Awake() {
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void WinAnims::Start() { TakeInitialPositions(); }

void WinAnims::OnDestroy() {
  // A refused duplicate must not clear the pointer to the live one.
  if (Instance == this) Instance = nullptr;
}

void WinAnims::TakeInitialPositions() {
  // Read only once, since a finished knock leaves the pictures at x 5 and -5. With a picture
  // missing the flag stays false, so a later call can still record them.
  if (_positionsTaken || !_knockershape || !_drumshape) return;
  initialKnockerPosition = _knockershape->position().XY();
  initialDrumPosition = _drumshape->position().XY();
  _positionsTaken = true;
}

void WinAnims::KnockAnim() {
  World* w = world();
  if (!w || !_knockershape || !_drumshape) return;
  // Covers a knock that comes before Start.
  TakeInitialPositions();
  _knockershape->SetPosition({initialKnockerPosition.x, initialKnockerPosition.y, 0});
  // The last run faded both to 0.
  for (Transform* t : {_knockershape, _drumshape})
    if (auto* r = t->gameObject()->GetComponent<SpriteRenderer>()) r->color.a = 1;
  // The tween below starts from this value, which the last run left at 345.
  _knockerAngle = 263;
  _knockershape->SetEulerAngles({0, 0, _knockerAngle});
  _drumshape->SetPosition({initialDrumPosition.x, initialDrumPosition.y, 0});

  // Whatever still moves on the table stops here (cards in flight included).
  w->tweens().KillAll();

  // With a cycle of 1.5 s the swing takes 1.05 s and the flight 1.2 s, 2.25 s in all, with the
  // sound at 0.48 s.
  const float swing = 0.7f * _cycleLength;
  const float away = 0.8f * _cycleLength;
  Transform* knocker = _knockershape;
  // The angle is tweened as a plain number from 263 to 345, so the swing
  // sweeps the 82 degrees between (a rotation tween would read 263 as -97).
  Tween turn = DoFloat(
      gameObject(), knocker, [this] { return _knockerAngle; },
      [this, knocker](float a) {
        _knockerAngle = a;
        knocker->SetEulerAngles({0, 0, a});
      },
      345, swing);
  // Has to be made after KillAll, which would stop these tweens as well.
  _sequence = MakeSequence(*w);
  _sequence.Append(DoMove(knocker, {1, 1, 0}, swing).SetEase(Ease::OutBack))
      .Join(DoMove(_drumshape, {-0.6f, 0.5f, 0}, swing).SetEase(Ease::OutBack))
      .Join(turn.SetEase(Ease::OutBack))
      .InsertCallback(0.32f * _cycleLength, [] { SoundManager::Play("Wood"); })
      .Append(DoMove(knocker, {5, 1.2f, 0}, away).SetEase(Ease::InOutSine))
      .Join(DoMove(_drumshape, {-5, 1, 0}, away).SetEase(Ease::InOutSine));
  // On a table wider than the flight they fade as they go, so nothing is left at the edges.
  for (Transform* t : {_knockershape, _drumshape})
    if (auto* r = t->gameObject()->GetComponent<SpriteRenderer>())
      _sequence.Insert(swing, DoFade(r, 0, away).SetEase(Ease::InQuad));
  _sequence.SetOwner(gameObject());
}
