#pragma once
// Banners the window shows over whatever scene is running: the reminders that
// fell due while the game was closed (once at start), the warning that
// progress will not be saved when the saved game cannot be written, and the
// notice that an unreadable saved game was moved aside. Each is
// a panel near the top of the screen that fades away after a few seconds.

#include <string>

#include "engine/World.h"

namespace app {

// Takes the due reminders from the notification service and shows the newest; returns how many were due.
int ShowDueReminders(engine::World& world);

// "Progress will not be saved" with the reason underneath.
void ShowSaveWarning(engine::World& world, const std::string& reason);

// A saved game that could not be read was moved aside to `movedTo`: says where,
// and that a new game starts.
void ShowMovedAsideNotice(engine::World& world, const std::string& movedTo);

}  // namespace app
