#include "menu/Panel.h"

// Climbs out of the tree: a break.
#include "../table/Seat.h"
// #include "flow/Commented.h" is no include
