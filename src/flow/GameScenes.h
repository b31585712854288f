#pragma once
// The app's scenes: "Main" (the menu), "Play" (the table) and "EmptyScene"
// (the intermediate scene every change passes through).

namespace engine {
class World;
}

inline constexpr const char* MainSceneName = "Main";
inline constexpr const char* PlaySceneName = "Play";
inline constexpr const char* EmptySceneName = "EmptyScene";

// Registers the three scenes (and the card and seat templates they use).
void RegisterGameScenes(engine::World& world);
