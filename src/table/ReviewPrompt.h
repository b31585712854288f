#pragma once
// The store review prompt after a result screen: on which wins the game asks
// for a review, and the asking (the review service's request, then, if that
// worked, its launch).

#include "engine/Routine.h"

class ReviewPrompt {
 public:
  // The 0th, 11th and 51st win of every 101 of this version.
  static bool ShouldAsk(int versionWinCount);
  // Runs as a routine of the component that asks.
  static engine::Routine Ask();
};
