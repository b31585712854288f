/*
 * Puts messages for the player on one text label, moved by a sequence that is built for the first
 * message and restarted for later ones. The static calls find the label through Instance, which
 * Awake claims and OnDestroy gives up; without it a message only reaches the log. A must-see
 * message is also held in static state, which outlives the scene, so that the next scene's line
 * can tell it again.
 */
#include "ui/FloatingWarning.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/RewardedVideo.h"
#include "engine/Widgets.h"
#include "engine/World.h"

static_assert(FloatingWarning::SortingOrder > engine::RewardedVideo::PanelSortingOrder,
              "the warning line must draw above the ad's video panel");

void FloatingWarning::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void FloatingWarning::TellKept() {
  if (!_mustSee.empty()) TellPlayer(_mustSee);
}

void FloatingWarning::OnDestroy() {
  // A message to keep that has not had its time on the line goes on to the next scene's.
  const bool mustSeeUp =
      !_mustSee.empty() && text && text->text == _mustSee && world() && world()->time().time() < _mustSeeUntil;
  // A message told at time 10 has until 13: a scene that ends at 12 keeps it, one that ends at 14
  // drops it, and so does one whose line has since moved on to other words. A duplicate removed by
  // Awake is not Instance, so its end touches neither the kept message nor the live line.
  if (Instance == this && !mustSeeUp) _mustSee.clear();
  if (_sequence) _sequence.Kill();
  if (Instance == this) Instance = nullptr;
}

void FloatingWarning::Say(const std::string& message) {
  if (Instance) {
    Instance->Show(message);
    return;
  }
  engine::Log::Info("Warning: " + message);
}

void FloatingWarning::TellPlayer(const std::string& message) {
  // Stored before the line is looked for, so a message told while there is none waits for
  // TellKept. TellKept passes _mustSee itself, which makes this a harmless self-assignment.
  _mustSee = message;
  if (!Instance || !Instance->text || !Instance->world()) {
    engine::Log::Info("Warning: " + message);
    return;
  }
  Instance->Show(message);
  _mustSeeUntil = Instance->world()->time().time() + ShowSeconds;
}

void FloatingWarning::Show(const std::string& message) {
  engine::Log::Info("Warning: " + message);
  if (!text || !text->gameObject()) return;
  text->text = message;
  engine::Text* label = text;
  engine::GameObject* object = label->gameObject();
  engine::Transform* t = object->transform();
  auto show = [label, object, t] {
    object->SetActive(true);
    t->SetLocalPosition({0, -200, 0});
    label->fontSize = 80;
    label->color.a = 1;
  };
  show();  // the line is up at once, not only from the next frame
  // The callbacks hold the label, not the words, so the old sequence shows the text set above.
  if (_sequence) {
    _sequence.Restart();
    return;
  }
  _sequence = engine::MakeSequence(*world());
  _sequence.SetOwner(object);
  _sequence.AppendCallback(show);
  _sequence.Append(engine::DoLocalMove(t, {0, -120, 0}, 2.0f).SetEase(engine::Ease::OutSine));
  // The growth runs beside the rise and adds no time: 2 + 0.5 + 0.5 = 3 s, which ShowSeconds must
  // match when a duration here changes.
  _sequence.Join(engine::DoScale(t, 1.0f, 0.2f));
  _sequence.AppendInterval(0.5f);
  _sequence.Append(engine::DoAlphaField(object, label, &label->color, 0, 0.5f));
  _sequence.OnComplete([label, object, t] {
    t->SetLocalPosition({0, -200, 0});
    t->SetLocalScale({0, 0, 0});
    object->SetActive(false);
    // ShowAt does not set the alpha before it shows the label, so it relies on the fade being
    // undone here.
    label->color.a = 1;
  });
  _sequence.SetAutoKill(false);
}

void FloatingWarning::ShowAt(const std::string& message, float x, float y, float z) {
  // Completing comes before the label is set up below, because the completion callback moves it
  // home and hides it.
  if (_sequence && _sequence.IsPlaying()) _sequence.Complete();
  if (!text || !text->gameObject()) return;
  engine::Text* label = text;
  engine::GameObject* object = label->gameObject();
  engine::Transform* t = object->transform();
  label->text = message;
  t->SetPosition({x, y, z});
  engine::Sequence s = engine::MakeSequence(*world());
  s.SetOwner(object);
  s.AppendCallback([label, object, t] {
    object->SetActive(true);
    t->SetLocalScale({1, 1, 1});
    label->fontSize = 100;
  });
  s.AppendInterval(1.3f);
  s.Append(engine::DoAlphaField(object, label, &label->color, 0, 0.2f));
  s.OnComplete([label, object, t] {
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({0, 0, 0});
    object->SetActive(false);
    label->color.a = 1;
  });
}

FloatingWarning* FloatingWarning::Make(engine::World& w, engine::Transform* holder) {
  using engine::Color;
  // A holder that is passed in is used as it stands; SortingOrder goes only to the canvas made
  // here.
  if (!holder) {
    engine::GameObject* canvas = w.CreateObject("WarningCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;
    holder = canvas->transform();
  }
  engine::GameObject* o = w.CreateObject("WarningText", holder);
  o->transform()->SetLocalPosition({0, -200, 0});
  o->AddComponent<engine::Widget>()->size = {1000, 260};
  auto* label = o->AddComponent<engine::Text>();
  label->fontSize = 80;
  label->bold = true;
  label->color = Color::Rgb(255, 230, 120);
  // A dark rim and a band behind keep the line readable over the felt, the cards and the menu's title.
  label->outlineWidth = 6;
  label->outlineColor = Color::Rgb(40, 18, 50);
  label->backdrop = Color::Rgb(20, 8, 32, 150);
  auto* line = o->AddComponent<FloatingWarning>();
  line->text = label;
  // The first Show grows the line from this zero scale to 1.
  o->transform()->SetLocalScale({0, 0, 0});
  o->SetActive(false);
  return line;
}
