#pragma once
// The avatar pictures of a run: the record's three lists (copied from the
// configured arrays when the record's component wakes, in their configured
// order and never reordered), the player's picture, the two opponents of the
// next room game and the tournament bracket's. The combined list, male
// avatars first and then female ones, is the avatar index space of the whole
// game. Data derives from this, so every list is reached as Data::<name>.

#include <array>
#include <vector>

#include "engine/Resources.h"
#include "profile/TournamentBracket.h"

class AvatarLists {
 public:
  static constexpr int TournamentSlotCount = TournamentBracket::SlotCount;

  static std::vector<engine::SpritePtr> MaleAvatars, FemaleAvatars, ShopAvatars;
  static engine::SpritePtr PlayerSprite;
  static engine::SpritePtr Bot1Sprite, Bot2Sprite;
  static int IndexBot1, IndexBot2;  // opponents' avatars in the combined list (not stored)

  static std::array<engine::SpritePtr, TournamentSlotCount> tournamentBotSprites;
  static std::array<int, TournamentSlotCount> tournamentBotSpritesIndexes;
  // Working index lists for shuffles.
  static std::vector<int> avatarsIndexes, maleAvatarIndexes, femaleAvatarIndexes;

  static std::vector<engine::SpritePtr> CombinedAvatars();  // male, then female
  // The avatar at `index` of a list, or null when the list has none there.
  static engine::SpritePtr AvatarAt(const std::vector<engine::SpritePtr>& list, int index);
  // Picks the two opponents of a room or league game: two different avatars of the
  // combined list, neither of them the player's.
  static void SetBotAvatar();
  // Shuffles a sprite list and a parallel index list in step.
  static void Shuffle(std::vector<engine::SpritePtr>& list, std::vector<int>& listIndexes);

 private:
  static void ResetAvatarLists();
  static const bool _registered;
};
