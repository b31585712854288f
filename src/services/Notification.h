#pragma once
// Sets up the game's notification channel, asks for the right to post
// notifications, and schedules the daily-bonus reminder one day after each
// claim. The newest instance wins: creating one removes the older one.

#include <string>

#include "engine/Component.h"

class Notification : public engine::Component {
 public:
  static constexpr const char* ChannelId = "vask_channel";
  static constexpr const char* ChannelName = "Vask Channel";
  static constexpr const char* ChannelDescription = "Generic notifications";
  static constexpr int ChannelImportance = 4;  // high
  static constexpr const char* PostPermission = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* ReminderTitle = "Vask - Offline Card Game";
  static constexpr const char* ReminderText = "Hey! Come back to play Vask and get your daily bonus!";

  static Notification* Instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Schedules the daily-bonus reminder for 24 hours from now.
  void SetNotification();
};
