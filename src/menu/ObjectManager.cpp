/*
 * Plays rewards as flying coins and orbs while the menu's input is closed. Spawn starts a
 * RewardSequence that closes input, flies the wins to the level bar, then the gold to the counter,
 * and opens input again. Data already holds the new totals, so _goldToShow keeps the gold whose
 * coins have not landed, and the counter is drawn as the record less that amount. Sequences may
 * overlap: _playing counts those waiting or running, and _blocking counts those that keep input
 * closed.
 */
#include "menu/ObjectManager.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "league/LeagueSeason.h"
#include "menu/CanvasController.h"
#include "menu/FlyingObject.h"
#include "profile/Data.h"
#include "profile/GoldText.h"
#include "services/AdMost.h"
#include "services/SoundManager.h"
#include "ui/FloatingWarning.h"

using namespace engine;

namespace {

// True when the text begins with a number that fits. "12" gives 12; an empty text fails and leaves
// the value as it was, so callers set it to 0 first.
bool ReadNumber(const std::string& text, int64_t& value) {
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

// The centre of an interface object, in canvas pixels.
Vector2 CanvasPoint(const Transform* t) {
  // An object without a Widget is located by its own origin, mapped through its frame to the
  // canvas.
  if (const auto* widget = t->gameObject()->GetComponent<Widget>()) return widget->CanvasCenter();
  return Widget::FrameOf(t).toCanvas.Apply({0, 0});
}

}  // namespace

void ObjectManager::Awake() {
  // A second manager removes itself before it touches the hook, and OnDestroy then leaves the
  // first one's hook alone because Instance is not this.
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  Data::GoldAnimation = [](int64_t gold) {
    if (Instance) Instance->AddGoldAnim(gold);
  };
}

void ObjectManager::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  Data::GoldAnimation = nullptr;
  // A sequence cut short by leaving the scene only loses its show; the groups it
  // closed are the manager's own ancestors and go with it.
  _releasedGroups.clear();
}

void ObjectManager::Start() {
  if (Data::EarnGold < 0) Data::EarnGold = 0;
  if (CanvasController* canvas = CanvasController::Instance) {
    canvas->SetLevel(Data::Level);
    canvas->SetPlayerBet();
  }
  // The amounts are copied into the sequence before they are zeroed, so a later Start does not
  // play them again.
  Spawn(Data::EarnGold, Data::winCount);
  Data::winCount = 0;
  Data::EarnGold = 0;
}

// ---- the sequence --------------------------------------------------------------------

void ObjectManager::Spawn(int64_t addGold, int winCount) {
  if (addGold <= 0 && winCount <= 0) return;
  // Raised at once and not when the coins start, so that a counter refresh in between leaves this
  // gold out. With a record of 1500 and 500 still to show, the counter reads 1000.
  if (addGold > 0) _goldToShow += addGold;
  ++_playing;
  StartRoutine(RewardSequence(addGold, winCount));
}

void ObjectManager::AddGoldAnim(int64_t addgold) {
  if (addgold <= 0) return;
  // Gold paid by a video flies once the video is out of the way.
  if (AdMost::Instance && AdMost::Instance->sdk() &&
      AdMost::Instance->sdk()->state() == RewardedVideo::State::Showing) {
    // The waiting gold is counted already, or another sequence that ends during the video would
    // show it early.
    _goldToShow += addgold;
    ++_playing;
    StartRoutine(GoldAfterTheVideo(addgold));
    return;
  }
  Spawn(addgold, 0);
}

Routine ObjectManager::GoldAfterTheVideo(int64_t addGold) {
  while (AdMost::Instance && AdMost::Instance->sdk() &&
         AdMost::Instance->sdk()->state() == RewardedVideo::State::Showing)
    co_await NextFrame{};
  // There is no wait between here and Spawn, so no other routine sees the moment when the gold is
  // not counted.
  _goldToShow -= addGold;  // Spawn counts it again
  --_playing;
  Spawn(addGold, 0);
}

// Wins play before gold, and each part is awaited, so input opens only after both. CloseInteract
// and OpenInteract must stay paired, since they raise and lower the same counter.
Routine ObjectManager::RewardSequence(int64_t addGold, int winCount) {
  CloseInteract();
  co_await WaitSeconds{StartSeconds};
  if (winCount > 0) {
    _winCount = winCount;
    co_await StartRoutine(CreateFlyingFill(winCount));
  }
  if (addGold > 0) {
    _addedGold = addGold;
    ObjectCount = CoinsFor(addGold);
    co_await StartRoutine(CreateFlyingGolds(addGold, ObjectCount));
  }
  --_playing;
  OpenInteract();
}

// ---- gold --------------------------------------------------------------------------------

Routine ObjectManager::CreateFlyingGolds(int64_t addGold, int coins) {
  if (SpawnPoint && FloatingWarning::Instance) {
    Vector3 at = SpawnPoint->position();
    FloatingWarning::Instance->ShowAt("+" + GoldText::Grouped(addGold), at.x, at.y, at.z);
  }
  // Coins fly to the manager's own centre, measured from the spawn point.
  Vector3 destination = LocalTarget(transform());
  std::vector<Completion> landings;
  int64_t rest = addGold;
  for (int left = coins; left > 0; --left) {
    SoundManager::Play("buy");
    Vector2 r{static_cast<float>(SpawnRadious), static_cast<float>(SpawnRadious)};
    // Scatters the coin in a square that reaches SpawnRadious to each side of the spawn point.
    FlyingObject* coin = CreateFlyingObject(GetRandomVector3(r * -1.0f, r));
    // For example, 100 gold in 3 coins: 100 / 3 = 33, then 67 / 2 = 33, then 34 / 1 = 34.
    int64_t share = rest / left;  // the last coin takes what is left, so the shares add up
    // When no coin can be made, its share only leaves _goldToShow, and ShowRecordGold brings the
    // counter up to date at the end of the sequence.
    if (coin)
      landings.push_back(coin->GoldFly(destination,
                                       [this, share] {
                                         // Must come before UpdateText, which relies on
                                         // _goldToShow no longer holding this share.
                                         _goldToShow -= share;
                                         UpdateText(share);
                                       })
                             .done());
    else
      _goldToShow -= share;
    rest -= share;
    _addedGold = rest;
    float pause = Random::RangeFloat(SpawnDelayRange.x, SpawnDelayRange.y);
    // The pause is cut to whole milliseconds: 0.0567 becomes 0.056.
    co_await WaitSeconds{std::floor(pause * 1000) / 1000};
  }
  co_await WaitSeconds{AfterGoldSeconds};
  // Holds the sequence until every coin has landed, so input does not open while one is still in
  // the air.
  co_await WhenAll(landings);
}

void ObjectManager::UpdateText(int64_t newVale) {
  if (!CounterText) return;
  // The menu's counter keeps its amount as a number (its label may group or shorten it).
  if (CanvasController* canvas = CanvasController::Instance; canvas && canvas->playerBet == CounterText) {
    canvas->ShowGoldChange(newVale);
  } else {
    int64_t shown = 0;
    // If the label holds no number, the amount before this coin is worked out from the record.
    // With a record of 1500, 400 still to show and a share of 100, that is 1000, and the label
    // becomes 1100.
    if (!ReadNumber(CounterText->text, shown)) shown = Data::PlayerBet - _goldToShow - newVale;
    CounterText->text = GoldText::Grouped(shown + newVale);
  }
  Transform* t = CounterText->transform();
  // Coins can land faster than the pulse ends. Stopping the old one and resetting the scale keeps
  // the label from shrinking a little more with each coin.
  world()->tweens().KillTweensOf(t);
  t->SetLocalScale({1, 1, 1});
  DoScale(t, 0.95f, 0.1f).SetLoops(2, LoopType::Yoyo);
}

// Sets the counter from the record and not from what it shows, which also corrects shares that
// were never added to the label.
void ObjectManager::ShowRecordGold() {
  if (!CounterText) return;
  if (CanvasController* canvas = CanvasController::Instance; canvas && canvas->playerBet == CounterText)
    canvas->ShowGold(Data::PlayerBet - _goldToShow);
  else
    CounterText->text = GoldText::Grouped(Data::PlayerBet - _goldToShow);
}

// ---- experience ----------------------------------------------------------------------------

Routine ObjectManager::CreateFlyingFill(int winCount) {
  // Without a level bar the target is zero, the spawn point itself.
  Vector3 destination = _levelbarfill ? LocalTarget(_levelbarfill->transform()) : Vector3{};
  for (int i = 0; i < _flyingXpCount; ++i) {
    SoundManager::Play("xpSound");
    FlyingObject* orb = CreateFlyingObject({0, 0, 0});
    bool last = i == _flyingXpCount - 1;
    // Only the last orb moves the bar, and the routine waits for it. The earlier orbs fly on their
    // own, one starting every OrbGapSeconds.
    if (orb && last) {
      co_await StartRoutine(
          orb->FillFly(destination, [this, winCount] { return StartRoutine(UpdateLevelBar(winCount)); }));
    } else if (orb) {
      StartRoutine(orb->FillFly(destination, nullptr));
    } else if (last) {
      // Without an orb to carry the wins, the bar still has to be updated.
      co_await StartRoutine(UpdateLevelBar(winCount));
    }
    co_await WaitSeconds{OrbGapSeconds};
  }
}

int ObjectManager::CalculateLevel(int experience) { return Data::LevelOf(experience); }

Routine ObjectManager::UpdateLevelBar(int winCount) {
  UiImage* fill = _levelbarfill;
  Text* label = levelText;
  int p = winCount;
  // The win total before these wins; the loop below moves it up one level at a time.
  int base = Data::Level - p;
  engine::Sequence s = MakeSequence(*world());
  s.SetOwner(gameObject());
  // Captures by reference, so it is for use only here, while the sequence is being put together.
  // The callbacks that run later capture the pointers by value.
  auto fillTo = [&](float amount, float seconds) {
    if (fill)
      s.Append(DoFillAmount(fill, amount, seconds));
    else
      s.AppendInterval(seconds);
  };
  bool gained = false;
  // One full fill for each level gained. With 5 new wins and 2 missing to the next level, the bar
  // fills once, and the remaining 3 are compared with what the level after that needs.
  while (p >= Data::WinsToNextLevel(base)) {
    fillTo(1, 1.5f);
    // Runs when the bar is full: empties it and raises the shown level by one. A label without a
    // number is left alone.
    s.AppendCallback([fill, label] {
      if (fill) fill->fillAmount = 0;
      int64_t shown = 0;
      if (label && ReadNumber(label->text, shown)) label->text = std::to_string(shown + 1);
    });
    int step = Data::WinsToNextLevel(base);
    p -= step;
    base += step;
    gained = true;
  }
  if (gained)
    s.AppendCallback([] {
      FloatingWarning::Say("You have reached level " + std::to_string(CalculateLevel(Data::Level)) + "!");
      SoundManager::Play("LevelUpSound");
    });
  if (p != 0) {
    int level = CalculateLevel(Data::Level);
    // The part of the current level that the leftover wins make up: 2 wins at level 3 are 2 / 5 =
    // 0.4.
    float share = static_cast<float>(p) / static_cast<float>(2 * level - 1);
    // After a level gained the bar starts empty, so the share is the target itself. Otherwise it
    // is added to what the bar shows: 0.2 and 0.4 make 0.6.
    fillTo(gained || !fill ? share : fill->fillAmount + share, 1.0f);
  }
  // Either way 2.5 seconds follow the announcement: a 1 second fill and 1.5 of rest, or 2.5 of
  // rest.
  if (gained) s.AppendInterval(p != 0 ? 1.5f : 2.5f);
  // A sequence that was cut short leaves the level display alone; a finished one sets it from the
  // record.
  if (co_await s != CompletionOutcome::Completed) co_return;
  if (CanvasController::Instance) CanvasController::Instance->SetLevel(Data::Level);
}

// ---- input ----------------------------------------------------------------------------------

void ObjectManager::CloseInteract() {
  Log::Info("CLOSEDINT");
  // Counts the overlapping sequences, so the first to end does not open input under the others.
  ++_blocking;
  _inputClosed = true;
  if (animationDarkening) {
    animationDarkening->gameObject()->SetActive(true);
    world()->tweens().KillTweensOf(animationDarkening);
    DoFade(animationDarkening, DarkenAlpha, DarkenSeconds);
  }
  // Goes from this object up through its ancestors and notes only the groups that were blocking.
  // An overlapping sequence finds them already off and adds none twice, and groups that were off
  // before are not switched on later.
  for (Transform* t = transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* group = dynamic_cast<PanelGroup*>(c.get()); group && group->blocksRaycasts) {
        group->blocksRaycasts = false;
        _releasedGroups.push_back(group);
      }
}

void ObjectManager::OpenInteract() {
  Log::Info("OPENEDINT");
  if (_blocking > 0) --_blocking;
  // Done for every sequence that ends, even while others play; their gold is still in _goldToShow
  // and stays out.
  ShowRecordGold();
  if (_blocking > 0) return;  // another sequence still plays
  auto release = [this] {
    // May run after the fade, when a new sequence could have closed input again; that one then
    // does the release.
    if (_blocking > 0) return;
    if (animationDarkening) animationDarkening->gameObject()->SetActive(false);
    for (PanelGroup* group : _releasedGroups) group->blocksRaycasts = true;
    _releasedGroups.clear();
    _inputClosed = false;
  };
  if (!animationDarkening) {
    release();
    return;
  }
  world()->tweens().KillTweensOf(animationDarkening);
  // Input stays closed until the darkening has faded out.
  DoFade(animationDarkening, 0, DarkenSeconds).OnComplete(release);
}

// ---- the league season's end -------------------------------------------------------------------

void ObjectManager::onClaimButtonPressed() {
  // The reward is read and added to _goldToShow before the claim runs, so the counter leaves it
  // out until the coins land.
  Spawn(Data::leagueReward, 0);
  LeagueSeason::ClaimWithoutAnimation();
}

void ObjectManager::onOkButtonPressed() { LeagueSeason::DismissWithoutAnimation(); }

// ---- pieces ------------------------------------------------------------------------------------

Vector3 ObjectManager::GetRandomVector3(Vector2 a, Vector2 b) {
  return {Random::RangeFloat(a.x, b.x), Random::RangeFloat(a.y, b.y), 0};
}

FlyingObject* ObjectManager::CreateFlyingObject(Vector3 localPosition) {
  // Null without a spawn point; both callers carry on without the object.
  if (!SpawnPoint) return nullptr;
  GameObject* o = world()->CreateObject("FlyingObject", SpawnPoint);
  auto* widget = o->AddComponent<Widget>();
  widget->size = flyingObjectSize;
  o->transform()->SetLocalPosition(localPosition);
  auto* image = o->AddComponent<UiImage>();
  // Coins and orbs both start with the coin's picture; the component is handed the other one.
  image->sprite = coinImage;
  image->raycastTarget = false;
  auto* flying = o->AddComponent<FlyingObject>();
  flying->xpImage = xpImage;
  return flying;
}

// A target at (300, 800) and a spawn point at (100, 200) give (200, 600, 0). The difference is in
// canvas pixels but is used as a position local to the spawn point, so that object must not be
// scaled or turned against the canvas.
Vector3 ObjectManager::LocalTarget(const Transform* target) const {
  if (!SpawnPoint || !target) return {};
  Vector2 to = CanvasPoint(target);
  Vector2 from = CanvasPoint(SpawnPoint);
  return {to.x - from.x, to.y - from.y, 0};
}
