#pragma once
// Reaches up to the table: a break.
#include <vector>

#include "cards/Suit.h"
#include "engine/Math.h"
#include "table/Seat.h"
