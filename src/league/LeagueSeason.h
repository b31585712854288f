#pragma once
// Resolving a finished season, the data part of the result panel's buttons:
// Claim adds the prize to the gold (stored and flushed), both mark the result
// claimed with no reward pending, store the league infos (flushed) and start
// the next season through the league's countdown (without one, a warning).
// The coin flight of the claim is the menu's reward show's; these play none,
// and the show calls them for the data.

class LeagueSeason {
 public:
  // The Claim button: the prize to the gold, then the next season. Returns the gold added.
  static int ClaimWithoutAnimation();
  // The OK button: the next season, no gold.
  static void DismissWithoutAnimation();

 private:
  static void StartNextSeason();
};
