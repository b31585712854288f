// The menu's shop (table designs, card designs and avatars for gold) and the
// free design choosers: CanvasController's operations bound to their pages.
//
// Each page shows one item and turns with arrows that wrap around. A shop
// item is for sale (its price on the badge, which buys it), owned (Equip) or
// in use (Equipped). A purchase takes the gold, marks the item bought and
// stores its design number in one flush, so a purchase cut short by a kill
// is either whole or not made; it leaves the item in the Equip state, and a
// second press marks it Equipped and clears the mark of the shop's others.
#include <algorithm>

#include "cards/CardArt.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "profile/Data.h"
#include "services/SoundManager.h"
#include "table/TableArt.h"
#include "ui/FloatingWarning.h"

using namespace engine;

namespace {

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// An index past the end leaves the old picture in place. A negative index cast to size_t becomes
// huge and fails the same test.
void Draw(UiImage* image, const std::vector<SpritePtr>& sprites, size_t at) {
  if (image && at < sprites.size()) image->sprite = sprites[at];
}

// The added size handles C++'s negative remainders: with 5 items, -1 becomes (-1 + 5) % 5 = 4, and
// 5 becomes 0. An empty list gives 0 instead of dividing by zero.
int Wrap(int index, int size) { return size > 0 ? ((index % size) + size) % size : 0; }

int SizeOf(const std::vector<SpritePtr>& sprites) { return static_cast<int>(sprites.size()); }

// The drawn designs are registered before the folder is read. This happens on every load, so both
// registrations have to bear being repeated. An empty folder is logged and returned as an empty
// list, which leaves the page's size at 0.
std::vector<SpritePtr> LoadFolder(const char* folder) {
  RegisterCardDesigns();
  TableArt::Register();
  std::vector<SpritePtr> sprites = Resources::Shared().LoadAllSprites(folder);
  if (sprites.empty()) Log::Error(std::string("No pictures in \"") + folder + "\"");
  return sprites;
}

// Card designs come as pairs: the back at 2k, the face at 2k + 1.
int DesignsIn(const std::vector<SpritePtr>& pairs) { return SizeOf(pairs) / 2; }

}  // namespace

// ---- the shop pages -------------------------------------------------------------

CanvasController::ShopPage CanvasController::Page(ShopKind kind) {
  // The bundle is built afresh for each use. Index and size are pointers into the controller, so
  // whoever holds the bundle works on the live values. Avatar is returned after the switch, which
  // gives every path a result.
  switch (kind) {
    case ShopKind::Room: return {kind, tableCost, gauge1, equipButton1, equipedtext1, &_shopRoomIndex, &_shopRoomSize};
    case ShopKind::Card: return {kind, cardCost, gauge2, equipButton2, equipedtext2, &_shopCardIndex, &_shopCardSize};
    case ShopKind::Avatar: break;
  }
  return {ShopKind::Avatar, avatarCost, gauge3, equipButton3, equipedtext3, &_shopAvatarIndex, &_shopAvatarSize};
}

// Draws the badge, button and mark from the two stored keys, a missing key counting as 0. Each
// branch sets all three objects, so nothing is left over from the item shown before.
void CanvasController::ShowShopState(const ShopPage& page) {
  KeyValueStore& store = world()->store();
  const int at = *page.index;
  const int purchased = store.GetInt(ShopCatalog::PurchasedKey(page.kind, at), 0);
  const int equipped = store.GetInt(ShopCatalog::EquippedKey(page.kind, at), 0);
  if (purchased == 1 && equipped == 0) {
    if (page.cost) page.cost->text = "Equip";
    Show(page.gauge, false);
    Show(page.equipButton, true);
    Show(page.equipped, false);
  } else if (equipped == 1) {
    // An equipped item is shown as such whatever its purchased key says.
    if (page.cost) page.cost->text = "Equipped";
    Show(page.gauge, false);
    Show(page.equipButton, false);
    Show(page.equipped, true);
  } else if (purchased == 0 && equipped == 0) {
    // This label is more than display: PressShopItem reads the price back from it. An item without
    // a price label leaves the former text standing.
    if (auto price = ShopCatalog::PriceLabel(page.kind, at); price && page.cost) page.cost->text = *price;
    Show(page.gauge, true);
    Show(page.equipButton, false);
    Show(page.equipped, false);
  }
  // Any other stored values leave the page as it was.
}

void CanvasController::SetShopRoom() {
  Draw(roomImage2, _shopRoomsSprites, static_cast<size_t>(_shopRoomIndex));
  ShowShopState(Page(ShopKind::Room));
}

void CanvasController::SetShopCards() {
  // A card item takes two pictures: item 3 draws its back from 6 and its face from 7.
  Draw(cardBackImage2, _shopCardsSprites, static_cast<size_t>(2 * _shopCardIndex));
  Draw(cardFrontImage2, _shopCardsSprites, static_cast<size_t>(2 * _shopCardIndex + 1));
  ShowShopState(Page(ShopKind::Card));
}

void CanvasController::SetShopAvatar() {
  Draw(avatarImage, _shopAvatarsSprites, static_cast<size_t>(_shopAvatarIndex));
  ShowShopState(Page(ShopKind::Avatar));
}

// Picks the redraw by kind; whatever is neither a room nor a card is treated as an avatar.
void CanvasController::RedrawShop(ShopKind kind) {
  if (kind == ShopKind::Room)
    SetShopRoom();
  else if (kind == ShopKind::Card)
    SetShopCards();
  else
    SetShopAvatar();
}

void CanvasController::LoadShopRooms() {
  _shopRoomsSprites = LoadFolder("examples/shoprooms");
  _shopRoomSize = SizeOf(_shopRoomsSprites);
  // The page opens on the first item. Sprites, size and index must be in place before the redraw,
  // which reads the sprites and the index.
  _shopRoomIndex = 0;
  SetShopRoom();
}

void CanvasController::LoadShopCard() {
  _shopCardsSprites = LoadFolder("examples/shopcards");
  // The size counts designs, not pictures, so ten pictures give five items to browse.
  _shopCardSize = DesignsIn(_shopCardsSprites);
  _shopCardIndex = 0;
  SetShopCards();
}

void CanvasController::LoadShopAvatars() {
  if (Data::Sound) SoundManager::Play(shopSoundClip);
  // The avatars are copied from Data rather than loaded from a folder, so positions here match
  // those in Data::ShopAvatars.
  _shopAvatarsSprites = Data::ShopAvatars;
  _shopAvatarSize = SizeOf(_shopAvatarsSprites);
  _shopAvatarIndex = 0;
  SetShopAvatar();
}

void CanvasController::RightShopRoom() {
  SoundManager::Play("button");
  // The size comes from the page's load; until then it is 0 and the index stays at 0. Browsing
  // only redraws and stores nothing.
  _shopRoomIndex = Wrap(_shopRoomIndex + 1, _shopRoomSize);
  SetShopRoom();
}
void CanvasController::LeftShopRoom() {
  SoundManager::Play("button");
  _shopRoomIndex = Wrap(_shopRoomIndex - 1, _shopRoomSize);
  SetShopRoom();
}
void CanvasController::RightShopCard() {
  SoundManager::Play("button");
  _shopCardIndex = Wrap(_shopCardIndex + 1, _shopCardSize);
  SetShopCards();
}
void CanvasController::LeftShopCard() {
  SoundManager::Play("button");
  _shopCardIndex = Wrap(_shopCardIndex - 1, _shopCardSize);
  SetShopCards();
}
void CanvasController::RightShopAvatar() {
  SoundManager::Play("button");
  _shopAvatarIndex = Wrap(_shopAvatarIndex + 1, _shopAvatarSize);
  SetShopAvatar();
}
void CanvasController::LeftShopAvatar() {
  SoundManager::Play("button");
  _shopAvatarIndex = Wrap(_shopAvatarIndex - 1, _shopAvatarSize);
  SetShopAvatar();
}

void CanvasController::SetShopRoomIndex() { PressShopItem(Page(ShopKind::Room)); }
void CanvasController::SetShopCardIndex() { PressShopItem(Page(ShopKind::Card)); }
void CanvasController::SetShopAvatarIndex() { PressShopItem(Page(ShopKind::Avatar)); }

// Turns a position in the shop into the design number that Data keeps. The caller flushes the
// store.
void CanvasController::StoreDesign(ShopKind kind, int position) {
  const int design = ShopCatalog::DesignOf(kind, position);
  if (kind == ShopKind::Room)
    Data::SetRoomIndex(design);
  else if (kind == ShopKind::Card)
    Data::SetCardIndex(design);
  else
    Data::SetShopAvatarIndex(design);
}

// Pass -1 as keep to clear every mark, since no item has that index. Nothing is flushed here, so
// the caller can write the cleared marks together with its own change.
void CanvasController::ClearEquipped(ShopKind kind, int size, int keep) {
  KeyValueStore& store = world()->store();
  for (int i = 0; i < size; ++i)
    if (i != keep) store.SetInt(ShopCatalog::EquippedKey(kind, i), 0);
}

// A null picture changes nothing, so the menu keeps the avatar it has. Otherwise the picture is
// also kept in Data::PlayerSprite, besides the menu's own images.
void CanvasController::ShowPlayerAvatar(const SpritePtr& picture) {
  if (!picture) return;
  Data::PlayerSprite = picture;
  for (UiImage* image : {avatar, tournamentAvatar, LeagueIsOverAvatar})
    if (image) image->sprite = picture;
}

// One button handler for buying and equipping. A label that reads as a price leads to the sale;
// otherwise the stored keys decide. The label must therefore match the item on show, which the
// redraw after each browse step sees to.
void CanvasController::PressShopItem(const ShopPage& page) {
  KeyValueStore& store = world()->store();
  const int at = *page.index;
  const std::string purchasedKey = ShopCatalog::PurchasedKey(page.kind, at);
  const std::string equippedKey = ShopCatalog::EquippedKey(page.kind, at);
  const int purchased = store.GetInt(purchasedKey, 0);
  const int equipped = store.GetInt(equippedKey, 0);
  const std::string label = page.cost ? page.cost->text : std::string();

  if (std::optional<int32_t> price = ShopCatalog::ReadPrice(label)) {
    // For sale.
    Show(page.gauge, true);
    // Too little gold ends the press before anything is stored: with a price of 500 and 350 in
    // hand, the warning asks for 150 more.
    if (Data::PlayerBet < *price) {
      if (page.cost) page.cost->text = label;
      FloatingWarning::Say("You need " + std::to_string(*price - Data::PlayerBet) + " more golds.");
      return;
    }
    if (purchased == 1) {
      // Owned already: a stale price on the label never takes the gold twice.
      if (page.cost) page.cost->text = label;
      Log::Warning(purchasedKey + " is already bought; the price label was stale");
      return;
    }
    if (Data::Sound) SoundManager::Play(coinSoundClip);
    // A bought avatar shows only once it is equipped: the one in use stays the avatar number.
    if (page.kind != ShopKind::Avatar) StoreDesign(page.kind, at);
    // The balance in memory changes first and the stored copy is taken from it, so both hold the
    // same purchase.
    Data::PlayerBet -= *price;
    store.SetFloat("playerBet", static_cast<float>(Data::PlayerBet));
    store.SetInt(purchasedKey, 1);
    // The gold, the item and its design number reach the disk together or not at all.
    store.Flush();
    // Lowers the shown amount by the price instead of showing the balance, which keeps a running
    // count-up correct. The price is widened to 64 bits before the minus sign, so negating it
    // cannot overflow.
    ShowGoldChange(-static_cast<int64_t>(*price));
    // Overwriting the price matters: the next press no longer finds a price here and goes on to
    // equip the item.
    if (page.cost) page.cost->text = "Equip";
    Show(page.gauge, false);
    Show(page.equipped, false);
    Show(page.equipButton, true);
    return;
  }
  // Equipping needs a purchase on record and an item not yet in use.
  if (equipped == 0 && purchased == 1) {
    if (page.cost) page.cost->text = "Equipped";
    Show(page.equipButton, false);
    Show(page.equipped, true);
    store.SetInt(equippedKey, 1);
    StoreDesign(page.kind, at);
    // Runs over the whole shop but spares the item just marked, so one item of the kind stays
    // equipped.
    ClearEquipped(page.kind, *page.size, at);
    if (page.kind == ShopKind::Avatar) {
      Log::Info("ShopAvatarEquipedPlayerPref:" + std::to_string(store.GetInt(equippedKey, 0)));
      // Has to follow StoreDesign, because the picture is looked up through Data::ShopAvatarIndex.
      // An index outside the list leaves the present avatar showing.
      const auto& shop = Data::ShopAvatars;
      if (Data::ShopAvatarIndex >= 0 && Data::ShopAvatarIndex < static_cast<int>(shop.size()))
        ShowPlayerAvatar(shop[static_cast<size_t>(Data::ShopAvatarIndex)]);
    }
    // One flush covers the new mark, the design number and the cleared marks.
    store.Flush();
    return;
  }
  if (equipped == 1) {
    if (page.cost) page.cost->text = "Equipped";
    Show(page.gauge, false);
    Show(page.equipButton, false);
    Show(page.equipped, false);
  }
}

// ---- the free choosers -------------------------------------------------------------

void CanvasController::SetExRoom() { Draw(roomImage, _exRoomsSprites, static_cast<size_t>(_exRoomIndex)); }

// The same pair is drawn twice, in the chooser and on the table preview, so both show the design
// being browsed.
void CanvasController::SetExCards() {
  const auto back = static_cast<size_t>(2 * _exCardIndex), face = back + 1;
  Draw(cardBackImage, _exCardsSprites, back);
  Draw(cardFrontImage, _exCardsSprites, face);
  Draw(tableCardBack, _exCardsSprites, back);
  Draw(tableCardFront, _exCardsSprites, face);
}

void CanvasController::LoadExRooms() {
  _exRoomsSprites = LoadFolder("examples/rooms");
  _exRoomSize = SizeOf(_exRoomsSprites);
  // The shop's rooms are loaded here for their count: SetRoomIndex clears that many equipped
  // marks, and with a size of 0 it would clear none.
  _shopRoomsSprites = LoadFolder("examples/shoprooms");
  _shopRoomSize = SizeOf(_shopRoomsSprites);
  // Data::RoomIndex also receives the numbers of shop designs, so it can lie outside the free
  // ones. With 6 free rooms, 4 opens on room 4 and 8 opens on room 0.
  _exRoomIndex = Data::RoomIndex >= 0 && Data::RoomIndex < _exRoomSize ? Data::RoomIndex : 0;
  SetExRoom();
}

void CanvasController::LoadExCard() {
  _exCardsSprites = LoadFolder("examples/cards");
  _exCardSize = DesignsIn(_exCardsSprites);
  // Needed for its count, as with the rooms: SetCardIndex clears the shop's equipped marks by it.
  _shopCardsSprites = LoadFolder("examples/shopcards");
  _shopCardSize = DesignsIn(_shopCardsSprites);
  _exCardIndex = Data::CardIndex >= 0 && Data::CardIndex < _exCardSize ? Data::CardIndex : 0;
  SetExCards();
}

void CanvasController::RightRoom() {
  SoundManager::Play("button");
  // Only the preview changes; the choice takes effect in SetRoomIndex.
  _exRoomIndex = Wrap(_exRoomIndex + 1, _exRoomSize);
  SetExRoom();
}
void CanvasController::LeftRoom() {
  SoundManager::Play("button");
  _exRoomIndex = Wrap(_exRoomIndex - 1, _exRoomSize);
  SetExRoom();
}
void CanvasController::RightCard() {
  SoundManager::Play("button");
  // Steps by design, not by picture; SetExCards doubles the index to find the pair.
  _exCardIndex = Wrap(_exCardIndex + 1, _exCardSize);
  SetExCards();
}
void CanvasController::LeftCard() {
  SoundManager::Play("button");
  _exCardIndex = Wrap(_exCardIndex - 1, _exCardSize);
  SetExCards();
}

// Applies the free room on show. Every shop room loses its equipped mark, because a free design
// now takes its place, and the single flush writes both changes.
void CanvasController::SetRoomIndex() {
  ClearEquipped(ShopKind::Room, _shopRoomSize, -1);
  Data::SetRoomIndex(_exRoomIndex);
  world()->store().Flush();
}

// Works like SetRoomIndex for cards. LoadExCard has to run first, since it supplies both the index
// to apply and the number of shop marks to clear.
void CanvasController::SetCardIndex() {
  ClearEquipped(ShopKind::Card, _shopCardSize, -1);
  Data::SetCardIndex(_exCardIndex);
  world()->store().Flush();
}
