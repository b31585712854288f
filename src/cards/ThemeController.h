#pragma once
// Loads the card design the player chose for the table scene. The cards read
// it through Instance when they are drawn, so a design bought or chosen in
// the shop shows from the next table scene on.

#include <memory>
#include <string>

#include "cards/CardDesign.h"
#include "engine/Component.h"

class ThemeController : public engine::Component {
 public:
  static constexpr const char* PathPrefix = "Prefabs/Card_";

  // The theme controller of the running scene; the newest one created wins.
  static ThemeController* Instance;

  // "Prefabs/Card_" followed by the design index in decimal.
  static std::string PathFor(int cardIndex);

  ~ThemeController() override;
  void Awake() override;
  void OnDestroy() override;

  // Loads the design at "Prefabs/Card_" + Data::CardIndex. An index without
  // a design (a corrupt store, a design no longer shipped) falls back to
  // design 0 with a warning, so the cards always have a look.
  void SetDesign();
  std::shared_ptr<CardDesign> GetCardDesign() const { return _cardDesign; }
  const std::string& path() const { return _path; }

 private:
  std::string _path = PathPrefix;
  std::shared_ptr<CardDesign> _cardDesign;
};
