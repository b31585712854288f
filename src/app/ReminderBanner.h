#pragma once
// Banners the window shows over whatever scene is running: the reminders that
// fell due while the game was closed (once at start), and the warning that
// progress will not be saved when the data directory cannot be used. Each is
// a panel near the top of the screen that fades away after a few seconds.

#include <string>

#include "engine/World.h"

namespace app {

// Takes the due reminders from the notification service and shows the newest; returns how many were due.
int ShowDueReminders(engine::World& world);

// "Progress will not be saved" with the reason underneath.
void ShowSaveWarning(engine::World& world, const std::string& reason);

}  // namespace app
