#pragma once
// Down the ladder (allowed), then beside it on the same rung: a break.
#include "cards/Deal.h"
#include <cards/Suit.h>
#include "bench/Run.h"
