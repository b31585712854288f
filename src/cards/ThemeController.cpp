#include "cards/ThemeController.h"

#include "engine/Log.h"
#include "engine/StaticState.h"
#include "profile/Data.h"

ThemeController* ThemeController::Instance = nullptr;

namespace {
const bool g_reset = engine::StaticState::Register("ThemeController", [] { ThemeController::Instance = nullptr; });
}  // namespace

std::string ThemeController::PathFor(int cardIndex) { return PathPrefix + std::to_string(cardIndex); }

ThemeController::~ThemeController() {
  if (Instance == this) Instance = nullptr;
}

void ThemeController::Awake() {
  Instance = this;
  SetDesign();
}

void ThemeController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ThemeController::SetDesign() {
  _path = PathFor(Data::CardIndex);
  // CardDesign::Load registers the built-in designs when needed and falls
  // back to design 0, with a warning, for a path that names none.
  _cardDesign = CardDesign::Load(_path);
  if (!_cardDesign) engine::Log::Error("ThemeController: no card design at all, the cards cannot be drawn");
}
