#pragma once
// Resolving a finished season, the data part of the result panel's buttons:
// Claim adds the prize to the gold (stored and flushed), both mark the result
// claimed with no reward pending, store the league infos and start the next
// season. The coin flight of the claim is the menu's reward animation's; these
// play none.

class LeagueSeason {
 public:
  // The Claim button: the prize to the gold, then the next season. Returns the gold added.
  static int ClaimWithoutAnimation();
  // The OK button: the next season, no gold.
  static void DismissWithoutAnimation();

 private:
  static void StartNextSeason();
};
