#pragma once
// Short ways for the table's code to report an analytics event and play a
// sound: both are silent when the scene has no analytics controller or no
// sound player (headless tests, the bench).

#include <string>
#include <vector>

#include "services/FirebaseController.h"
#include "services/SoundManager.h"

namespace table {

inline void Event(const std::string& name, const std::string& param = "", const std::string& value = "") {
  FirebaseController::Event(name, param, value);
}

inline void Sound(const std::string& name) { SoundManager::Play(name); }

}  // namespace table
