#pragma once
// The table's in-game display as the code below the table sees it: the
// bench shows its seats' names on it and switches its spread and knock
// buttons off when it sets a game up. The table registers its display when
// it builds its scene; without one nothing is shown.

#include "engine/StaticState.h"

class TableDisplay {
 public:
  static inline TableDisplay* Instance = nullptr;

  virtual ~TableDisplay() = default;
  // The two bots' names as the record holds them.
  virtual void SetBotNames() = 0;
  virtual void SetSpread(bool enb) = 0;
  virtual void SetKnocker(bool enb) = 0;

 private:
  static inline const bool _resetRegistered = engine::StaticState::Register("TableDisplay", [] { Instance = nullptr; });
};
