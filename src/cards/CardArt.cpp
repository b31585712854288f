// The built-in designs' records and sprites in the resources: one CardDesign
// record per design, a lazily drawn sprite for every picture it names, the
// choosers' back and face pairs, and the CardDesign methods that load a
// record's art. The pictures themselves are drawn by CardFaceArt, CardBackArt,
// SuitIconArt and CourtArt from the design's CardStyle.
#include "cards/CardArt.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "cards/CardBackArt.h"
#include "cards/CardFaceArt.h"
#include "cards/CardStyle.h"
#include "cards/CourtArt.h"
#include "cards/SuitIconArt.h"
#include "engine/Log.h"

using engine::Image;

namespace {

// Registers card designs in two layers: plain records holding style numbers and an art folder, and
// sprite factories holding the drawing code. Register adds both for each design, and nothing is
// loaded until a sprite path is asked for. CardDesign::Load then fetches a record and LoadArt
// fills its sprite fields through the same paths, the preview last because it is built from the
// others. The path helpers are shared by registration and loading, so both sides agree on the
// names, and array positions follow the icon order clubs, diamonds, hearts, spades.
constexpr const char* kSuitNames[4] = {"Clubs", "Diamonds", "Hearts", "Spades"};
constexpr const char* kCourtNames[3] = {"King", "Queen", "Jack"};

// Splits the designs at FreeDesignCount, which is 5: design 4 goes to examples/cards and design 5
// to examples/shopcards.
std::string ChooserFolder(int design) {
  return design < CardArt::FreeDesignCount ? "examples/cards" : "examples/shopcards";
}

// The number and the name both come from the icon index, so icon 2 in folder Cards/0 gives
// "Cards/0/Icons/2Hearts". The index is not checked here and must be 0 to 3.
std::string IconPath(const std::string& folder, int icon) {
  return folder + "/Icons/" + std::to_string(icon) + kSuitNames[icon];
}

// For folder Cards/0, icon 2 and court 1 this gives "Cards/0/Faces/Hearts/1Queen".
std::string CourtPath(const std::string& folder, int icon, int court) {
  return folder + "/Faces/" + kSuitNames[icon] + "/" + std::to_string(court) + kCourtNames[court];
}

// Every sprite field but the preview, from the design's art folder.
void LoadFaceSprites(CardDesign& d, engine::Resources& res) {
  d.cardGround = res.LoadSprite(d.artFolder + "/Ground");
  d.cardBack = res.LoadSprite(d.artFolder + "/Back");
  // Pointers to the four separate suit fields, so the loop below can index them by icon. Their
  // order must match kSuitNames, or a suit would receive another suit's courts.
  std::array<std::array<engine::SpritePtr, 3>*, 4> faces = {&d.faceIconsClubs, &d.faceIconsDiamonds, &d.faceIconsHearts,
                                                            &d.faceIconsSpades};
  for (int icon = 0; icon < 4; ++icon) {
    d.cardIcons[static_cast<size_t>(icon)] = res.LoadSprite(IconPath(d.artFolder, icon));
    for (int court = 0; court < 3; ++court) {
      (*faces[static_cast<size_t>(icon)])[static_cast<size_t>(court)] =
          res.LoadSprite(CourtPath(d.artFolder, icon, court));
    }
  }
}

// Copies the numbers out of the style but loads no sprites; the record carries just the folder
// from which LoadArt can fetch them later.
std::shared_ptr<CardDesign> MakeRecord(int design) {
  const CardStyle& s = CardStyle::Of(design);
  auto d = std::make_shared<CardDesign>();
  d->name = s.name;
  d->cardColors = {s.labelBlack, s.labelRed};
  // Left unset for two-colour designs, which makes LabelColorFor fall back to the black and red
  // pair in cardColors.
  if (s.fourColor) d->suitColors = s.suitLabels;
  d->labelScale = s.labelScale;
  d->labelPosition = s.labelPosition;
  d->middleIconScale = s.middleIconScale;
  d->cardIconPosition = s.cardIconPosition;
  d->faceIconScale = s.faceIconScale;
  d->faceIconPosition = s.faceIconPosition;
  d->disableBottomIcon = s.disableBottomIcon;
  d->artFolder = CardArt::SpriteFolder(design);
  return d;
}

void RegisterDesign(engine::Resources& res, int design) {
  const std::string folder = CardArt::SpriteFolder(design);
  // The factories run after this function has returned, so they capture the index and path by
  // value.
  res.AddSpriteFactory(folder + "/Ground", [design, folder] {
    return engine::MakeLazySprite(
        folder + "/Ground", [design] { return CardArt::DrawGround(design); }, CardLayout::CardPixelsPerUnit);
  });
  res.AddSpriteFactory(folder + "/Back", [design, folder] {
    return engine::MakeLazySprite(
        folder + "/Back", [design] { return CardArt::DrawBack(design); }, CardLayout::CardPixelsPerUnit);
  });
  for (int icon = 0; icon < 4; ++icon) {
    const std::string path = IconPath(folder, icon);
    res.AddSpriteFactory(path, [design, icon, path] {
      return engine::MakeLazySprite(
          path, [design, icon] { return CardArt::DrawSuitIcon(design, icon); }, CardLayout::IconPixelsPerUnit);
    });
    for (int court = 0; court < 3; ++court) {
      const std::string cpath = CourtPath(folder, icon, court);
      res.AddSpriteFactory(cpath, [design, icon, court, cpath] {
        return engine::MakeLazySprite(
            cpath, [design, icon, court] { return CardArt::DrawCourt(design, icon, court); },
            CardLayout::CourtPixelsPerUnit);
      });
    }
  }
  // Captured as a plain pointer by factories that are stored in this same object, so it has to
  // stay at its address while they can still be called.
  engine::Resources* resources = &res;
  const std::string previewPath = folder + "/Preview";
  res.AddSpriteFactory(previewPath, [resources, design, previewPath]() -> engine::SpritePtr {
    auto record = resources->LoadRecord<CardDesign>(CardArt::RecordPath(design));
    if (!record) return nullptr;
    // Works on a copy, so the sprites loaded for the preview are not written into the registered
    // record. The copy is then captured whole and keeps those sprites available until the face is
    // drawn.
    CardDesign face = *record;
    // Must not be LoadArt: that also loads the preview, which would lead straight back into this
    // factory.
    LoadFaceSprites(face, *resources);
    return engine::MakeLazySprite(
        previewPath, [face] { return CardArt::RenderCardFace(face, CardType::Hearts, 13); },
        CardLayout::CardPixelsPerUnit);
  });
  // The choosers' back and face pair, shared with the sprites above.
  const std::string chooser = ChooserFolder(design) + "/Card_" + std::to_string(design);
  res.AddSpriteFactory(chooser + "_0Back", [resources, folder] { return resources->LoadSprite(folder + "/Back"); });
  res.AddSpriteFactory(chooser + "_1Face", [resources, previewPath] { return resources->LoadSprite(previewPath); });

  res.AddRecord<CardDesign>(CardArt::RecordPath(design), MakeRecord(design));
}

}  // namespace

std::string CardArt::RecordPath(int index) { return "Prefabs/Card_" + std::to_string(index); }

std::string CardArt::SpriteFolder(int index) { return "Cards/" + std::to_string(index); }

void CardArt::Register(engine::Resources& resources) {
  for (int design = 0; design < DesignCount; ++design) {
    // Ground stands in for the whole sprite set, because RegisterDesign adds the sprites together.
    // If either the record or Ground is missing, the whole design is registered again.
    if (resources.LoadRecord<CardDesign>(RecordPath(design)) && resources.HasSprite(SpriteFolder(design) + "/Ground")) {
      continue;
    }
    RegisterDesign(resources, design);
  }
}

Image CardArt::DrawGround(int design) { return CardFaceArt::DrawGround(CardStyle::Of(design)); }

Image CardArt::DrawBack(int design) { return CardBackArt::Draw(CardStyle::Of(design)); }

Image CardArt::DrawSuitIcon(int design, int icon) {
  return SuitIconArt::DrawIcon(CardStyle::Of(design), std::clamp(icon, 0, 3));
}

Image CardArt::DrawCourt(int design, int icon, int court) {
  return CourtArt::Draw(CardStyle::Of(design), std::clamp(icon, 0, 3), std::clamp(court, 0, 2));
}

Image CardArt::RenderCardFace(const CardDesign& design, CardType type, int value) {
  return CardFaceArt::Render(design, type, value);
}

void RegisterCardDesigns(engine::Resources& resources) { CardArt::Register(resources); }

// ---------------------------------------------------------------------------
// CardDesign

engine::Color CardDesign::LabelColorFor(CardType type) const {
  if (suitColors) {
    switch (type) {
      case CardType::Clubs: return (*suitColors)[0];
      case CardType::Diamonds: return (*suitColors)[1];
      case CardType::Hearts: return (*suitColors)[2];
      default: return (*suitColors)[3];
    }
  }
  // cardColors holds black at 0 and red at 1, the order in which MakeRecord fills it.
  return cardColors[ColorOf(type) == CardColor::Red ? 1 : 0];
}

const engine::SpritePtr& CardDesign::IconFor(CardType type) const {
  switch (type) {
    case CardType::Clubs: return cardIcons[0];
    case CardType::Diamonds: return cardIcons[1];
    case CardType::Hearts: return cardIcons[2];
    default: return cardIcons[3];
  }
}

const std::array<engine::SpritePtr, 3>& CardDesign::FaceIconsFor(CardType type) const {
  switch (type) {
    case CardType::Clubs: return faceIconsClubs;
    case CardType::Diamonds: return faceIconsDiamonds;
    case CardType::Hearts: return faceIconsHearts;
    default: return faceIconsSpades;
  }
}

// Court sprites are stored king first, so the index counts down from 13: king 13 gives 0, queen 12
// gives 1, jack 11 gives 2. Other values have no court picture and return null.
engine::SpritePtr CardDesign::FaceIconFor(CardType type, int value) const {
  if (value < 11 || value > 13) return nullptr;
  return FaceIconsFor(type)[static_cast<size_t>(13 - value)];
}

// True only when all 19 sprites are set: ground, back, preview, four suit icons and twelve courts.
bool CardDesign::HasArt() const {
  auto all = [](const auto& sprites) {
    return std::all_of(sprites.begin(), sprites.end(), [](const engine::SpritePtr& s) { return s != nullptr; });
  };
  return cardGround && cardBack && preview && all(cardIcons) && all(faceIconsClubs) && all(faceIconsDiamonds) &&
         all(faceIconsHearts) && all(faceIconsSpades);
}

// Returns at once when the art is complete. Otherwise it loads the full set again, even if one
// sprite was missing, and reports whether nothing is null afterwards.
bool CardDesign::LoadArt(engine::Resources& resources) {
  if (HasArt()) return true;
  if (artFolder.empty()) {
    engine::Log::Warning("CardDesign: '" + name + "' has no art folder");
    return false;
  }
  LoadFaceSprites(*this, resources);
  // The preview is composed from the sprites above, so it comes last.
  preview = resources.LoadSprite(artFolder + "/Preview");
  return HasArt();
}

std::shared_ptr<CardDesign> CardDesign::Load(const std::string& path, engine::Resources& resources) {
  auto design = resources.LoadRecord<CardDesign>(path);
  // A missing record 0 is taken to mean that the designs have not been registered yet, so they are
  // registered and the path is tried again. An unknown path with record 0 present skips this and
  // goes to the fallback.
  if (!design && !resources.LoadRecord<CardDesign>(CardArt::RecordPath(0))) {
    CardArt::Register(resources);
    design = resources.LoadRecord<CardDesign>(path);
  }
  if (!design) {
    engine::Log::Warning("CardDesign: no card design at '" + path + "', using " + CardArt::RecordPath(0));
    design = resources.LoadRecord<CardDesign>(CardArt::RecordPath(0));
    if (!design) return nullptr;
  }
  // The result is not passed on, so a design whose art is incomplete is still returned; HasArt
  // tells the two apart.
  design->LoadArt(resources);
  return design;
}
