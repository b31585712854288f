#pragma once
// The game's tuning numbers in one place: knocking, the bots' draw odds and
// discard memories, and the duration of a card's move to its resting place.

class Constants {
 public:
  // A hand may knock only while its total is below this (at most 13).
  static constexpr int KnockLimit = 14;
  // Knocking opens once the turn-step counter exceeds this.
  static constexpr int KnockRoundCount = 5;
  // Bots knock only once the player's experience count has reached this.
  static constexpr int BotKnockExperience = 6;
  // How far the sliding information pages of the menus move out of view.
  static constexpr int HowToScreenOut = 1000;

  // Draw odds of the bot levels, as limits on a roll in [0, 100): with a single
  // card on the discard pile a bot takes it when the roll is below the upper
  // limit; when the discard top is worth less than one of its deadwoods it takes
  // it when the roll is above the lower limit.
  static constexpr int EasyBotDrawPossibilityUpperLimit = 20;
  static constexpr int EasyBotDrawPossibilityLowerLimit = 80;
  static constexpr int MediumBotDrawPossibilityUpperLimit = 30;
  static constexpr int MediumBotDrawPossibilityLowerLimit = 70;
  static constexpr int HardBotDrawPossibilityUpperLimit = 40;
  static constexpr int HardBotDrawPossibilityLowerLimit = 70;
  static constexpr int ExpertBotDrawPossibilityUpperLimit = 40;
  static constexpr int ExpertBotDrawPossibilityLowerLimit = 80;

  // How many discarded cards are remembered.
  static constexpr int HardBotFollowCardCount = 5;
  static constexpr int ExpertBotFollowCardCount = 37;
  static constexpr int PlayerFollowCardCount = 50;

  // The 50 % split of a roll in [0, 100).
  static constexpr int RandomDecider = 50;

  // Seconds of every move of a card to its resting place.
  static constexpr float CardRestAnimDuration = 0.3f;
};
