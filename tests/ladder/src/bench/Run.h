#pragma once
// Beside it on the same rung, but named as an exception: allowed.
#include "table/Seat.h"
