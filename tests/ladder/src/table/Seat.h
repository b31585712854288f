#pragma once
// Down the ladder (allowed), then beside it on the same rung: a break.
#include <cards/Suit.h>

#include "bench/Run.h"
#include "cards/Deal.h"
