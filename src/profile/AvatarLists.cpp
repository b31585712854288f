/*
 * Holds the avatar pictures of the run in static fields and picks opponents from them.
 * SetBotAvatar draws two entries of the combined list and records them both as indexes and as
 * sprites, so the two must change together. ResetAvatarLists empties the fields; it runs once at
 * start-up and is handed to StaticState as the reset function. Shuffle and AvatarAt work only on
 * the lists they are given.
 */
#include "profile/AvatarLists.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StaticState.h"

std::vector<engine::SpritePtr> AvatarLists::MaleAvatars;
std::vector<engine::SpritePtr> AvatarLists::FemaleAvatars;
std::vector<engine::SpritePtr> AvatarLists::ShopAvatars;
engine::SpritePtr AvatarLists::PlayerSprite;
engine::SpritePtr AvatarLists::Bot1Sprite;
engine::SpritePtr AvatarLists::Bot2Sprite;
int AvatarLists::IndexBot1;
int AvatarLists::IndexBot2;
std::array<engine::SpritePtr, AvatarLists::TournamentSlotCount> AvatarLists::tournamentBotSprites;
std::array<int, AvatarLists::TournamentSlotCount> AvatarLists::tournamentBotSpritesIndexes;
std::vector<int> AvatarLists::avatarsIndexes;
std::vector<int> AvatarLists::maleAvatarIndexes;
std::vector<int> AvatarLists::femaleAvatarIndexes;

void AvatarLists::ResetAvatarLists() {
  MaleAvatars.clear();
  FemaleAvatars.clear();
  ShopAvatars.clear();
  PlayerSprite = nullptr;
  Bot1Sprite = nullptr;
  Bot2Sprite = nullptr;
  IndexBot1 = 0;
  IndexBot2 = 0;
  tournamentBotSprites.fill(nullptr);
  tournamentBotSpritesIndexes.fill(0);
  avatarsIndexes.clear();
  maleAvatarIndexes.clear();
  femaleAvatarIndexes.clear();
}

// Defined after every field above, so the first reset runs on constructed fields.
const bool AvatarLists::_registered =
    (AvatarLists::ResetAvatarLists(), engine::StaticState::Register("AvatarLists", &AvatarLists::ResetAvatarLists));

// Builds a new vector on each call, so keep the result when indexing repeatedly. With 32 male
// avatars, index 32 is the first female one.
std::vector<engine::SpritePtr> AvatarLists::CombinedAvatars() {
  std::vector<engine::SpritePtr> all = MaleAvatars;
  all.insert(all.end(), FemaleAvatars.begin(), FemaleAvatars.end());
  return all;
}

engine::SpritePtr AvatarLists::AvatarAt(const std::vector<engine::SpritePtr>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

void AvatarLists::SetBotAvatar() {
  const std::vector<engine::SpritePtr> avatars = CombinedAvatars();
  const int count = static_cast<int>(avatars.size());
  // Two eligible entries are needed so that the second draw still has one left after the first.
  // With three avatars and the player's at index 1, the loops can only end on 0 and 2, in either
  // order.
  const int eligible = static_cast<int>(
      std::count_if(avatars.begin(), avatars.end(), [](const engine::SpritePtr& s) { return s != PlayerSprite; }));
  if (eligible < 2) {
    // The draws below could never finish; take what there is rather than hang.
    engine::Log::Error("SetBotAvatar: only " + std::to_string(eligible) +
                       " avatars besides the player's; opponents may repeat");
    IndexBot1 = 0;
    IndexBot2 = count > 1 ? 1 : 0;
  } else {
    do { IndexBot1 = engine::Random::Range(0, count); } while (avatars[IndexBot1] == PlayerSprite);
    do {
      IndexBot2 = engine::Random::Range(0, count);
    } while (IndexBot2 == IndexBot1 || avatars[IndexBot2] == PlayerSprite);
  }
  Bot1Sprite = count > 0 ? avatars[IndexBot1] : nullptr;
  Bot2Sprite = count > 0 ? avatars[IndexBot2] : nullptr;
}

void AvatarLists::Shuffle(std::vector<engine::SpritePtr>& list, std::vector<int>& listIndexes) {
  if (list.size() != listIndexes.size())
    engine::Log::Warning("Shuffle: " + std::to_string(list.size()) + " sprites but " +
                         std::to_string(listIndexes.size()) + " indexes; shuffling the common part");
  int n = static_cast<int>(std::min(list.size(), listIndexes.size()));
  while (n > 1) {
    // Draws from the part not yet settled, its last place included, so an entry may stay put. With
    // n = 3 and k = 0, entries 0 and 2 change places and the next draw is between 0 and 1. Using
    // the same k for both lists keeps sprite and index paired.
    int k = engine::Random::Range(0, n);
    --n;
    std::swap(list[k], list[n]);
    std::swap(listIndexes[k], listIndexes[n]);
  }
}
