#pragma once
// Reminders that fell due while the game was closed are shown once at start:
// a banner at the top of the screen that fades away after a few seconds.

#include "engine/World.h"

namespace app {

// Takes the due reminders from the notification service and shows the newest; returns how many were due.
int ShowDueReminders(engine::World& world);

}  // namespace app
