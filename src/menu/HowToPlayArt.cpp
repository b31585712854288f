/*
 * Makes the card pictures lazily. The first request for a card registers a sprite factory under a
 * path of design, type and value; later requests find that path and load it without adding another
 * factory. Both methods register the card designs first.
 */
#include "menu/HowToPlayArt.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cards/CardArt.h"
#include "cards/CardDesign.h"
#include "profile/Data.h"

using namespace engine;

namespace {

int Design() { return std::clamp(Data::CardIndex, 0, CardArt::DesignCount - 1); }

}  // namespace

SpritePtr HowToPlayArt::Card(CardType type, int value) {
  RegisterCardDesigns();
  Resources& res = Resources::Shared();
  int design = Design();
  value = std::clamp(value, 1, 13);
  std::string path =
      "HowTo/" + std::to_string(design) + "/" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(value);
  if (!res.HasSprite(path)) {
    res.AddSpriteFactory(path, [design, type, value, path]() -> SpritePtr {
      auto record = Resources::Shared().LoadRecord<CardDesign>(CardArt::RecordPath(design));
      if (!record) return nullptr;
      // The page's cards are drawn when the page is first opened.
      return MakeLazySprite(path, [record, type, value] {
        // The art is loaded into a copy, so LoadArt works on that and not on the record the lambda
        // keeps.
        CardDesign face = *record;
        face.LoadArt();
        return CardArt::RenderCardFace(face, type, value);
      });
    });
  }
  return res.LoadSprite(path);
}

SpritePtr HowToPlayArt::Back() {
  RegisterCardDesigns();
  return Resources::Shared().LoadSprite(CardArt::SpriteFolder(Design()) + "/Back");
}
