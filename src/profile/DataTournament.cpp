// The tournament bracket on the player's record: drawing it, storing and
// loading it, and the opponents of the round being played.
#include <numeric>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/StoreKeys.h"
#include "profile/TournamentBracket.h"

namespace {

// Gives the running world's store, or null while no world is current. The functions below that
// save or load test for null and then do nothing or answer false.
engine::KeyValueStore* BracketStore() {
  engine::World* world = engine::World::Current();
  return world ? &world->store() : nullptr;
}

// Each of `count` groups of three from `firstGroupSlot` sends one of its
// members, drawn at random, to slot `firstWinnerSlot` + g.
void DrawWinners(const TournamentRoundRow& row) {
  for (int g = 0; g < row.groupCount; ++g) {
    // Group g starts at firstGroupSlot + 3 * g and c picks its member: with g = 2 and c = 1 the
    // winner comes from slot firstGroupSlot + 7.
    const int c = engine::Random::Range(0, TournamentBracket::GroupSize);
    const int from = row.firstGroupSlot + TournamentBracket::GroupSize * g + c;
    // Sprite and index are copied from the same slot, so a winner keeps the pair it was drawn
    // with.
    Data::tournamentBotSprites[row.firstWinnerSlot + g] = Data::tournamentBotSprites[from];
    Data::tournamentBotSpritesIndexes[row.firstWinnerSlot + g] = Data::tournamentBotSpritesIndexes[from];
  }
}

// Deals shuffled avatars into the bracket and plays all three rounds in advance. The order
// matters: DrawWinners copies slots as they stand at that moment, so the slots a round draws from
// must be filled before its call.
void DrawBracket() {
  std::vector<engine::SpritePtr> avatars = Data::CombinedAvatars();
  const int n = static_cast<int>(avatars.size());
  std::vector<int> indexes(static_cast<size_t>(n));
  std::iota(indexes.begin(), indexes.end(), 0);
  // The indexes start as 0, 1, 2 and so on and are shuffled together with the avatars, so each
  // entry still tells where its avatar stands in the unshuffled combined list. That position is
  // what gets stored.
  Data::avatarsIndexes = indexes;
  Data::Shuffle(avatars, Data::avatarsIndexes);
  if (n < TournamentBracket::AvatarsNeeded)
    engine::Log::Error("SetTournamentAvatars: " + std::to_string(n) + " avatars are too few for a bracket (" +
                       std::to_string(TournamentBracket::AvatarsNeeded) + " needed); missing ones get 0");
  // A slot no avatar is left for shows avatar 0 of the combined list (the unshuffled one).
  const engine::SpritePtr avatarZero = Data::AvatarAt(Data::CombinedAvatars(), 0);
  // Puts the avatar at position `drawn` of the shuffled list into `slot`. With 10 avatars,
  // position 9 still gets its own, while position 10 gets avatar 0 and index 0, so a later load
  // shows the same face.
  auto fill = [&](int slot, int drawn) {
    const bool there = drawn < n;
    Data::tournamentBotSprites[slot] = there ? avatars[static_cast<size_t>(drawn)] : avatarZero;
    Data::tournamentBotSpritesIndexes[slot] = there ? Data::avatarsIndexes[static_cast<size_t>(drawn)] : 0;
  };
  for (int slot = 0; slot < TournamentBracket::FirstRoundPlayers; ++slot) fill(slot, slot);
  DrawWinners(TournamentBracket::Round(1));
  // Late entrants go on in the shuffled list where the first-round players stopped, so no position
  // is dealt twice.
  for (int k = 0; k < TournamentBracket::LateEntrantCount; ++k)
    fill(TournamentBracket::LateEntrantSlot + k, TournamentBracket::FirstRoundPlayers + k);
  DrawWinners(TournamentBracket::Round(2));
  DrawWinners(TournamentBracket::Round(3));
}

}  // namespace

void Data::SetTournamentRoundInPlay(bool inPlay) {
  engine::KeyValueStore* store = BracketStore();
  if (!store) return;
  store->SetInt(StoreKeys::TournamentRoundInPlay, inPlay ? 1 : 0);
  store->Flush();
}

bool Data::TournamentRoundInPlay() {
  engine::KeyValueStore* store = BracketStore();
  // Only a stored 1 means a round is in play; a missing key or a missing world reads as false.
  return store && store->GetInt(StoreKeys::TournamentRoundInPlay, 0) == 1;
}

bool Data::HasTournamentBracket() {
  engine::KeyValueStore* store = BracketStore();
  // Any non-empty index text counts as a bracket here; its pieces are checked only when they are
  // loaded.
  return store && !store->GetString(StoreKeys::TournamentBotSpritesIndexes, "").empty();
}

// Draws a bracket once and afterwards loads the stored one, so repeated calls keep the same
// opponents. Without a world nothing can be found or saved, and each call draws anew in memory.
void Data::SetTournamentAvatars() {
  if (HasTournamentBracket()) {
    LoadTournamentBotSpritesIndexesArray();
    return;
  }
  DrawBracket();
  SaveTournamentBotSpritesIndexesArray();
}

// Stores only the indexes; the sprites are looked up from them again on loading.
void Data::SaveTournamentBotSpritesIndexesArray() {
  engine::KeyValueStore* store = BracketStore();
  if (!store) return;
  store->SetString(
      StoreKeys::TournamentBotSpritesIndexes,
      JoinValues(std::vector<int>(tournamentBotSpritesIndexes.begin(), tournamentBotSpritesIndexes.end())));
  store->Flush();
}

void Data::LoadTournamentBotSpritesIndexesArray() {
  engine::KeyValueStore* store = BracketStore();
  if (!store) return;
  const std::vector<engine::SpritePtr> avatars = CombinedAvatars();
  // With n = 30 an index of 29 passes and 30 reads as 0. When there are no avatars at all, any
  // non-negative index passes, so the stored draw is not turned into zeros.
  const int n = static_cast<int>(avatars.size());
  // An index outside the avatars could show no one: it reads as 0 like any bad piece.
  const std::vector<int> indexes = ReadStoredIntegers(
      StoreKeys::TournamentBotSpritesIndexes, store->GetString(StoreKeys::TournamentBotSpritesIndexes, ""),
      TournamentSlotCount, [n](int, int value) { return value >= 0 && (n == 0 || value < n); });
  for (int k = 0; k < TournamentSlotCount; ++k) {
    tournamentBotSpritesIndexes[k] = indexes[static_cast<size_t>(k)];
    tournamentBotSprites[k] = AvatarAt(avatars, indexes[static_cast<size_t>(k)]);
  }
}

// Looks up the two opponents of the current round in the bracket, which must have been drawn or
// loaded before. For a round the bracket does not have, the previous opponents stay as they are.
void Data::SetBotAvatarinTournament() {
  if (!TournamentBracket::HasRound(TournamentRound)) return;
  const TournamentRoundRow& row = TournamentBracket::Round(TournamentRound);
  const std::vector<engine::SpritePtr> avatars = CombinedAvatars();
  IndexBot1 = tournamentBotSpritesIndexes[row.opponent1];
  IndexBot2 = tournamentBotSpritesIndexes[row.opponent2];
  Bot1Sprite = AvatarAt(avatars, IndexBot1);
  Bot2Sprite = AvatarAt(avatars, IndexBot2);
}

void Data::SetBotNamesinTournament() {
  if (!TournamentBracket::HasRound(TournamentRound)) return;
  const TournamentRoundRow& row = TournamentBracket::Round(TournamentRound);
  // Reads the same two slots as SetBotAvatarinTournament, so names and faces belong to the same
  // opponents.
  _bot1Name = BotNameAt(tournamentBotSpritesIndexes[row.opponent1]);
  _bot2Name = BotNameAt(tournamentBotSpritesIndexes[row.opponent2]);
}
