/*
 * Fills the league list from the sorted players and writes the prize labels. Waking registers the
 * list and fills it once; the first-frame step loads avatars and points, fills it again and then
 * switches the object off. Each fill first drops the cached row widgets, then looks them up by
 * child position, so the order of children in a row matters. The fill also records the player's
 * row, which the header's getter returns.
 */
#include "league/LeagueLeaderboard.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "league/CountdownManager.h"
#include "services/FirebaseController.h"

using namespace engine;

namespace {

// Gives null for a null parent or an index past the last child, so nested lookups fall through to
// null and a row with a part missing skips only that part.
Transform* Child(Transform* t, int index) { return t && index < t->childCount() ? t->GetChild(index) : nullptr; }

template <class T>
T* Part(Transform* t) {
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void LeagueLeaderboard::Awake() {
  Instance = this;
  SortLeaderboard();
}

void LeagueLeaderboard::OnDestroy() {
  // Cleared only while it still points here, so a list that registered later keeps its place.
  if (Instance == this) Instance = nullptr;
}

void LeagueLeaderboard::Start() {
  if (Data::Instance) {
    Data::Instance->SetLeagueAvatars();
    Data::Instance->UpdateLeaguePointsDict();
  }
  // Must follow the two loads above, since the fill reads what they prepare.
  SortLeaderboard();
  setLeaguePrizes();
  gameObject()->SetActive(false);
}

Transform* LeagueLeaderboard::Content() const {
  if (listContent) return listContent;
  return Child(Child(gameObject()->transform(), 1), 0);
}

void LeagueLeaderboard::SortLeaderboard() {
  avatarImages.fill(nullptr);
  playerNames.fill(nullptr);
  playerPoints.fill(nullptr);
  if (!Data::Instance) return;
  const auto sorted = Data::Instance->GetSortedLeaguePlayers();
  Transform* content = Content();
  if (!content) {
    Log::Warning("The league list has no rows to fill");
    return;
  }
  const std::vector<SpritePtr> combined = Data::CombinedAvatars();
  for (int k = 0; k < RowCount && k < content->childCount(); ++k) {
    Transform* row = content->GetChild(k);
    avatarImages[k] = Part<UiImage>(Child(Child(Child(row, 2), 0), 0));
    playerNames[k] = Part<Text>(Child(row, 3));
    playerPoints[k] = Part<Text>(Child(Child(row, 4), 1));
    // The loop ends at RowCount or the last child, whichever comes first; sorted needs an entry
    // for each k reached.
    const LeaguePlayer& e = sorted[k];
    SpritePtr avatar, background, separator, box;
    if (e.IsPlayer()) {
      // The same avatarIndex means different pictures: the player's counts into the combined list,
      // the others' into the list of their gender.
      avatar = Data::AvatarAt(combined, e.avatarIndex);
      background = profileListGold;
      separator = profileSeparatorGold;
      box = goldLeagueBox;
      _playerRow = k;
      if (FirebaseController::Instance)
        FirebaseController::Instance->SendCustomEvent("league_current_rank", "playerRank", std::to_string(k + 1));
    } else if (e.gender == "male" || e.gender == "female") {
      avatar = Data::AvatarAt(e.gender == "male" ? Data::MaleAvatars : Data::FemaleAvatars, e.avatarIndex);
      background = profileListPurple;
      separator = profileSeparatorPurple;
      box = goldLeagueBoxPurple;
    } else {
      // An entry that is neither the player nor of a known gender leaves its row's contents as
      // they were.
      continue;
    }
    if (avatarImages[k]) avatarImages[k]->sprite = avatar;
    if (playerNames[k]) playerNames[k]->text = e.playerName;
    if (playerPoints[k]) playerPoints[k]->text = std::to_string(e.points);
    if (auto* image = Part<UiImage>(row)) image->sprite = background;
    for (int s : {1, 5})
      if (auto* image = Part<UiImage>(Child(row, s))) image->sprite = separator;
    // The first three ranks are numbered in their box instead, so this label is emptied: k 2 shows
    // 3 in the box, k 3 shows 4 here.
    if (auto* rank = Part<Text>(Child(row, 0))) rank->text = k < 3 ? std::string() : std::to_string(k + 1);
    Transform* boxHolder = Child(row, 6);
    if (boxHolder) boxHolder->gameObject()->SetActive(k < 3);
    if (k < 3) {
      if (auto* image = Part<UiImage>(Child(boxHolder, 0))) image->sprite = box;
      if (auto* number = Part<Text>(Child(boxHolder, 1))) number->text = std::to_string(k + 1);
    }
  }
}

void LeagueLeaderboard::setLeaguePrizes() {
  // The season's prizes of ranks 0..2, as the end of the season pays them.
  Text* labels[] = {FirstPrizeText, SecondPrizeText, ThirdPrizeText};
  // Whole thousands only, as the division drops the rest: a prize of 2500 reads 2K.
  for (int rank = 0; rank < 3; ++rank)
    if (labels[rank])
      labels[rank]->text = std::to_string(thousandth(CountdownManager::PrizeOf(rank, Data::LeagueMinPrize))) + "K";
}
