/*
 * Keeps a single live component, prepares the channel and permission when it starts, and books the
 * reminder through the engine's shared notification service.
 */
#include "services/Notification.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/StaticState.h"
#include "engine/World.h"

Notification* Notification::Instance = nullptr;

namespace {
const bool g_reset = engine::StaticState::Register("Notification", [] { Notification::Instance = nullptr; });
}  // namespace

void Notification::Awake() {
  if (IsAnotherLive(Instance)) Instance->DestroySelf();
  Instance = this;
}

void Notification::Start() {
  engine::Notifications& service = engine::Notifications::Shared();
  service.RegisterChannel(ChannelId, ChannelName, ChannelDescription, ChannelImportance);
  if (!service.HasPermission(PostPermission)) service.RequestPermission(PostPermission);
}

void Notification::OnDestroy() {
  // The older component may be torn down after the newer one has taken the slot, so it clears the
  // pointer only while it is still its own.
  if (Instance == this) Instance = nullptr;
}

void Notification::SetNotification() {
  // Falls back to the current world's clock, then a fresh one, so booking works without a world.
  engine::World* w = world() ? world() : engine::World::Current();
  engine::DateTime now = w ? w->clock().Now() : engine::Clock().Now();
  engine::Notifications::Shared().Schedule(ReminderTitle, ReminderText, ChannelId, now + engine::TimeSpan(1, 0, 0, 0));
}
