// The menu's shop, its free design choosers and the profile panel, through the
// real menu scene: buying and equipping (the gold and the stored item state),
// the pages wrapping round, the choosers opening on the design in use, the
// avatar carousel and the name field, and the chosen designs at the next table.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "cards/ThemeController.h"
#include "engine/KeyValueStore.h"
#include "engine/TextInput.h"
#include "menu/CanvasController.h"
#include "menu/MenuTestSupport.h"
#include "menu/Settings.h"
#include "profile/ShopCatalog.h"
#include "table/CanvasControllerInGame.h"
#include "table/TableArt.h"

using namespace menu_testing;

namespace {

// Dereferences Instance without a check, so the menu scene must be open first. Reading it on each
// call, instead of keeping a reference, lets the helpers follow the controller when a test builds
// a new world.
CanvasController& Canvas() { return *CanvasController::Instance; }

const char* TabOf(ShopKind kind) { return ShopCatalog::Of(kind).title; }

// Opens the shop on the page of that kind and turns it to `position`.
void OpenShopAt(engine::World& world, ShopKind kind, int position) {
  // The steps to the right count from the position the page opens on, which is 0 after a load, so
  // `position` equals the number of steps. A failed ASSERT here leaves just this helper; the
  // calling test carries on with its own checks.
  Press(world, "ShopButton");
  ASSERT_TRUE(Shown(world, "Shop"));
  Press(world, std::string("Shop") + TabOf(kind) + "Tab");
  for (int i = 0; i < position; ++i) {
    if (kind == ShopKind::Room)
      Canvas().RightShopRoom();
    else if (kind == ShopKind::Card)
      Canvas().RightShopCard();
    else
      Canvas().RightShopAvatar();
  }
}

const char* PrefixOf(ShopKind kind) {
  return kind == ShopKind::Room ? "Room" : kind == ShopKind::Card ? "Card" : "Avatar";
}

// Looks at the object's own active flag, not at its parents', and reports an object that can't be
// found as inactive.
bool Active(engine::World& world, const std::string& name) {
  engine::GameObject* o = FindAnywhere(world, name);
  return o && o->activeSelf();
}

// Tables and cards share one number range between free and shop designs: shop tables follow the 3
// free ones and shop cards the 5 free ones, so shop table 4 is design 7 and shop card 0 is design
// 5. Shop avatars are numbered by position alone.
int DesignInUse(ShopKind kind) {
  return kind == ShopKind::Room ? Data::RoomIndex : kind == ShopKind::Card ? Data::CardIndex : Data::ShopAvatarIndex;
}

engine::Text* CostOf(ShopKind kind) {
  return kind == ShopKind::Room ? Canvas().tableCost : kind == ShopKind::Card ? Canvas().cardCost : Canvas().avatarCost;
}

}  // namespace

// Every case seeds the store, opens the menu and the shop page, makes one press and then compares
// the screen, the static Data and the store. All three have to agree, since the press changes them
// together.
TEST(Shop, PressesBuyOrEquipAsTheItemsStateAllows) {
  enum class Presses { Badge, Equip, Handler };
  struct Case {
    const char* what;
    ShopKind kind;
    int position;
    int64_t gold;
    int purchased, equipped;
    int otherEquipped;  // a position of the same shop marked Equipped before, or -1
    Presses press;
    std::string warning;
    int64_t goldAfter;
    std::string label;
    bool badge, equipButton, mark;
    int purchasedAfter, equippedAfter, otherEquippedAfter;
    int designAfter;  // the record's design number of that kind
  };
  // Buying and equipping are separate steps. In the third case 500,000 gold pays for card 0
  // exactly and design 5 comes into use, yet its own mark stays 0 and position 2 keeps its mark.
  // Pressing Equip, as in the fourth case, moves the mark from position 1 to 4 and costs nothing.
  // In the last case just the store is seeded, so the table design number stays 0.
  const Case cases[] = {
      {"too little gold for a table", ShopKind::Room, 0, 249'999, 0, 0, -1, Presses::Badge, "You need 1 more golds.",
       249'999, "250,000", true, false, false, 0, 0, -1, 0},
      {"a million read from its label", ShopKind::Card, 1, 0, 0, 0, -1, Presses::Badge, "You need 1000000 more golds.",
       0, "1,000,000", true, false, false, 0, 0, -1, 0},
      {"exactly the price buys and leaves the mark where it was", ShopKind::Card, 0, 500'000, 0, 0, 2, Presses::Badge,
       "", 0, "Equip", false, true, false, 1, 0, 1, 5},
      {"an owned table is equipped by the second press", ShopKind::Room, 4, 10, 1, 0, 1, Presses::Equip, "", 10,
       "Equipped", false, false, true, 1, 1, 0, 7},
      {"an owned avatar is equipped", ShopKind::Avatar, 2, 10, 1, 0, 0, Presses::Equip, "", 10, "Equipped", false,
       false, true, 1, 1, 0, 2},
      {"the item in use shows Equipped with everything hidden", ShopKind::Room, 3, 10, 1, 1, -1, Presses::Handler, "",
       10, "Equipped", false, false, false, 1, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = GameWorld();
    engine::KeyValueStore& store = world->store();
    // The item states go into the store before the menu opens, so that the menu and the shop page
    // start out from them.
    store.SetInt(ShopCatalog::PurchasedKey(c.kind, c.position), c.purchased);
    store.SetInt(ShopCatalog::EquippedKey(c.kind, c.position), c.equipped);
    if (c.otherEquipped >= 0) store.SetInt(ShopCatalog::EquippedKey(c.kind, c.otherEquipped), 1);
    OpenMenu(*world, c.gold, 1);
    // Taken after the menu has opened and before the press, this is the baseline for presses that
    // cost nothing: they must leave the stored gold as it was, even if the key is absent and reads
    // as -1.
    const float storedGold = store.GetFloat("playerBet", -1);
    OpenShopAt(*world, c.kind, c.position);
    const std::string prefix = PrefixOf(c.kind);
    if (c.press == Presses::Badge)
      Press(*world, prefix + "Gauge");
    else if (c.press == Presses::Equip)
      Press(*world, prefix + "Equip");
    else
      Canvas().SetShopRoomIndex();  // nothing to press is shown for the item in use

    EXPECT_EQ(WarningLine(), c.warning);
    EXPECT_EQ(Data::PlayerBet, c.goldAfter);
    // Gold is an int64_t in memory but a float in the store. The amounts used here are far below
    // 16,777,216, up to which a float holds every whole number, so exact comparison works.
    EXPECT_EQ(store.GetFloat("playerBet", -1), c.goldAfter == c.gold ? storedGold : static_cast<float>(c.goldAfter));
    // One text serves as both price and state: it reads "250,000" while the item is for sale,
    // "Equip" once owned and "Equipped" when in use.
    EXPECT_EQ(CostOf(c.kind)->text, c.label);
    EXPECT_EQ(Active(*world, prefix + "Gauge"), c.badge);
    EXPECT_EQ(Active(*world, prefix + "Equip"), c.equipButton);
    EXPECT_EQ(Active(*world, prefix + "Equipped"), c.mark);
    EXPECT_EQ(store.GetInt(ShopCatalog::PurchasedKey(c.kind, c.position), 0), c.purchasedAfter);
    EXPECT_EQ(store.GetInt(ShopCatalog::EquippedKey(c.kind, c.position), 0), c.equippedAfter);
    if (c.otherEquipped >= 0) {
      EXPECT_EQ(store.GetInt(ShopCatalog::EquippedKey(c.kind, c.otherEquipped), 0), c.otherEquippedAfter);
    }
    EXPECT_EQ(DesignInUse(c.kind), c.designAfter);
    // Equipping an avatar must also change the picture the menu is showing, not just the stored
    // number, so both the shared sprite and the image on the canvas are compared.
    if (c.kind == ShopKind::Avatar && c.equippedAfter == 1) {
      EXPECT_EQ(Data::PlayerSprite, Data::ShopAvatars[static_cast<size_t>(c.position)]);
      EXPECT_EQ(Canvas().avatar->sprite, Data::PlayerSprite);
    }
    if (c.goldAfter != c.gold) { EXPECT_EQ(Canvas().playerBet->text, std::to_string(c.goldAfter)); }
  }
}

// A purchase reaches the disk at once, gold and item together; when the disk takes
// nothing, neither the gold nor the item is there.
TEST(Shop, APurchaseReachesTheDiskWholeOrNotAtAll) {
  for (bool fullDisk : {false, true}) {
    SCOPED_TRACE(fullDisk ? "a full disk" : "a disk with room");
    // Static data outlives a world, so it is reset here; otherwise the second round would start
    // with the gold and designs left by the first.
    engine::StaticState::ResetAll();
    const auto file = testing_support::FreshDirectory(fullDisk ? "shop-full-disk" : "shop-disk") / "store.db";
    auto world = GameWorld(file);
    OpenMenu(*world, 300'000, 1);
    // The starting 300,000 must already be on the disk. Without this flush the full-disk round
    // would have no earlier amount to find there, and could not tell a refused purchase from a
    // missing key.
    Data::SetPlayerBet();
    world->store().Flush();
    OpenShopAt(*world, ShopKind::Room, 1);
    // The switch is static and so reaches beyond this one store. It is on for the press alone and
    // goes off straight after, before anything else writes.
    engine::KeyValueStore::SimulateFullDisk(fullDisk);
    Press(*world, "RoomGauge");
    engine::KeyValueStore::SimulateFullDisk(false);
    // Memory is charged in both rounds, 300,000 - 250,000 = 50,000, even when the disk took
    // nothing; the difference shows in the file alone.
    EXPECT_EQ(Data::PlayerBet, 50'000);

    // A second store on the same file sees what was really written, while the world's own store
    // would answer from memory. Table position 1 is design 3 + 1 = 4. On the full disk roomIndex
    // reads 0 and not the default -1, so the key was there before the purchase.
    engine::KeyValueStore onDisk(file, engine::KeyValueStore::Access::ReadOnly);
    EXPECT_EQ(static_cast<int64_t>(onDisk.GetFloat("playerBet", 0)), fullDisk ? 300'000 : 50'000);
    EXPECT_EQ(onDisk.GetInt(ShopCatalog::PurchasedKey(ShopKind::Room, 1), 0), fullDisk ? 0 : 1);
    EXPECT_EQ(onDisk.GetInt("roomIndex", -1), fullDisk ? 0 : 4);
  }
}

TEST(Shop, EveryPageWrapsRoundBothWays) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  CanvasController& cc = Canvas();
  // One row describes a page through callbacks, so the same loop can drive all five. `index`
  // points into the controller and the lambdas hold it by reference, so the rows are valid only
  // while this world lives.
  struct Page {
    const char* what;
    std::function<void()> load, left, right;
    int* index;
    int size;
    std::function<engine::SpritePtr()> shown;
    std::function<engine::SpritePtr(int)> picture;
  };
  cc.LoadShopRooms();
  cc.LoadShopCard();
  cc.LoadShopAvatars();
  cc.LoadExRooms();
  cc.LoadExCard();
  // Card sprites come in pairs, two to a design. The shop page is compared with the odd one and
  // the free page with the even one: shop card 3 is sprite 7 and free card 4 is sprite 8.
  const Page pages[] = {
      {"shop tables", [&] { cc.LoadShopRooms(); }, [&] { cc.LeftShopRoom(); }, [&] { cc.RightShopRoom(); },
       &cc._shopRoomIndex, 5, [&] { return cc.roomImage2->sprite; }, [&](int i) { return cc._shopRoomsSprites[i]; }},
      {"shop cards", [&] { cc.LoadShopCard(); }, [&] { cc.LeftShopCard(); }, [&] { cc.RightShopCard(); },
       &cc._shopCardIndex, 4, [&] { return cc.cardFrontImage2->sprite; },
       [&](int i) { return cc._shopCardsSprites[2 * i + 1]; }},
      {"shop avatars", [&] { cc.LoadShopAvatars(); }, [&] { cc.LeftShopAvatar(); }, [&] { cc.RightShopAvatar(); },
       &cc._shopAvatarIndex, 4, [&] { return cc.avatarImage->sprite; }, [&](int i) { return Data::ShopAvatars[i]; }},
      {"free tables", [&] { cc.LoadExRooms(); }, [&] { cc.LeftRoom(); }, [&] { cc.RightRoom(); }, &cc._exRoomIndex, 3,
       [&] { return cc.roomImage->sprite; }, [&](int i) { return cc._exRoomsSprites[i]; }},
      {"free cards", [&] { cc.LoadExCard(); }, [&] { cc.LeftCard(); }, [&] { cc.RightCard(); }, &cc._exCardIndex, 5,
       [&] { return cc.tableCardBack->sprite; }, [&](int i) { return cc._exCardsSprites[2 * i]; }},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.what);
    p.load();
    ASSERT_EQ(*p.index, 0);
    // Starting at 0, one step left and one step right cross the seam in both directions: for the
    // five shop tables the index goes 0, 4, 0. The picture is compared as well, because the index
    // could wrap while the image stayed behind.
    p.left();
    EXPECT_EQ(*p.index, p.size - 1);
    EXPECT_EQ(p.shown(), p.picture(p.size - 1));
    p.right();
    EXPECT_EQ(*p.index, 0);
    EXPECT_EQ(p.shown(), p.picture(0));
  }
}

// A free chooser opens on the design in use, or on the first when a shop design
// is in use; applying one clears every Equipped mark of that shop.
TEST(Shop, FreeChoosersOpenOnTheDesignInUseAndApplyingClearsTheShopsMarks) {
  struct Case {
    const char* what;
    ShopKind kind;
    int inUse;
    int opensOn;
  };
  // Free tables are designs 0 to 2 and free cards 0 to 4. Table 6 and card 8 lie past those
  // ranges, so the chooser has nothing of its own to point at and opens on 0.
  const Case cases[] = {
      {"a free table in use", ShopKind::Room, 2, 2},
      {"a shop table in use", ShopKind::Room, 6, 0},
      {"the four-colour Jumbo in use", ShopKind::Card, 3, 3},
      {"a shop card design in use", ShopKind::Card, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = GameWorld();
    engine::KeyValueStore& store = world->store();
    const int shopSize = c.kind == ShopKind::Room ? 5 : 4;
    // All marks are set, more than buying and equipping would leave, so that clearing just one of
    // them fails the test.
    for (int i = 0; i < shopSize; ++i) store.SetInt(ShopCatalog::EquippedKey(c.kind, i), 1);
    OpenMenu(*world, 1000, 1);
    if (c.kind == ShopKind::Room)
      Data::RoomIndex = c.inUse;
    else
      Data::CardIndex = c.inUse;
    Press(*world, "DesignsButton");
    ASSERT_TRUE(Shown(*world, "Designs"));
    const bool room = c.kind == ShopKind::Room;
    Press(*world, room ? "FreeTablesTab" : "FreeCardsTab");
    EXPECT_EQ(room ? Canvas()._exRoomIndex : Canvas()._exCardIndex, c.opensOn);
    // The in-use sign belongs to the design on view. It is on when the chooser opens on table 2
    // with 2 in use, and off when it opens on 0 with shop table 6 in use.
    EXPECT_EQ(Active(*world, room ? "RoomInUse" : "CardInUse"), c.opensOn == c.inUse);

    if (room)
      Canvas().RightRoom();
    else
      Canvas().RightCard();
    Press(*world, room ? "UseRoom" : "UseCard");
    // One step right from the opening position, with wrapping: table 2 gives (2 + 1) % 3 = 0, and
    // a chooser opened on 0 gives 1.
    const int chosen = (c.opensOn + 1) % (room ? 3 : 5);
    EXPECT_EQ(room ? Data::RoomIndex : Data::CardIndex, chosen);
    EXPECT_EQ(store.GetInt(room ? "roomIndex" : "cardIndex", -1), chosen);
    // The default of 1 makes a missing key fail, so the marks must really be stored as 0.
    for (int i = 0; i < shopSize; ++i) EXPECT_EQ(store.GetInt(ShopCatalog::EquippedKey(c.kind, i), 1), 0) << i;
    EXPECT_TRUE(Active(*world, room ? "RoomInUse" : "CardInUse"));
  }
}

namespace {

// The avatar shown in each carousel frame (left, centre, right), as indexes of the base avatars.
std::array<int, 3> FramesShow(const Settings& settings) {
  // An entry stays -1 when its frame doesn't hold exactly one child or when the sprite is not a
  // base avatar. An image left behind by a move therefore shows up as a wrong result. Sprites are
  // matched by pointer, not by their pixels.
  const auto all = Data::CombinedAvatars();
  std::array<int, 3> out{-1, -1, -1};
  for (size_t f = 0; f < 3; ++f) {
    engine::Transform* frame = settings.avatarFrames[f];
    if (frame->childCount() != 1) continue;
    auto* image = frame->GetChild(0)->gameObject()->GetComponent<engine::UiImage>();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == image->sprite) out[f] = static_cast<int>(i);
  }
  return out;
}

float CentreAlpha(const Settings& settings) {
  return settings.avatarFrames[1]->GetChild(0)->gameObject()->GetComponent<engine::UiImage>()->color.a;
}

}  // namespace

// There are 74 base avatars, 0 to 73, so the neighbours of 0 are 73 and 1, and a turn to the right
// from 73 brings 0 to the centre. 35 covers the plain case with no seam.
TEST(Profile, TheAvatarCarouselWrapsRoundTheBaseAvatars) {
  struct Case {
    int avatarIndex;
    int turn;  // +1 next, -1 previous, 0 none
    std::array<int, 3> shown;
  };
  const Case cases[] = {
      {0, 0, {73, 0, 1}},   {35, 0, {34, 35, 36}}, {73, 0, {72, 73, 0}},
      {73, +1, {73, 0, 1}}, {0, -1, {72, 73, 0}},  {35, +1, {35, 36, 37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("avatar " + std::to_string(c.avatarIndex) + ", turn " + std::to_string(c.turn));
    auto world = GameWorld();
    Data::AvatarIndex = c.avatarIndex;
    OpenMenu(*world, 1000, 1);
    Press(*world, "ProfileButton");
    ASSERT_TRUE(Shown(*world, "Profile"));
    Settings& settings = *Settings::Instance;
    if (c.turn > 0) Press(*world, "AvatarRight");
    if (c.turn < 0) Press(*world, "AvatarLeft");
    if (c.turn != 0) {
      // Half-way the wrapped image has faded out; at 0.096 s everything is in place.
      world->Run(Settings::MoveSeconds - Frame + 0.001f);
    }
    EXPECT_EQ(FramesShow(settings), c.shown);
    EXPECT_EQ(settings.index(), c.shown[1]);
    // The centre image must be back at its full alpha once the move is over, whether it slid in or
    // wrapped round.
    EXPECT_FLOAT_EQ(CentreAlpha(settings), Settings::CentreAlpha);
  }
}

TEST(Profile, TheNameFieldTakesPrintableTextAndSaveShowsItAtOnce) {
  struct Case {
    const char* what;
    std::string typed;
    std::string field;
    std::string warning;
    std::string shown, stored;
  };
  // The two escaped bytes are one UTF-8 letter, and the space after them ends the hex escape.
  // Refused characters are dropped while the text around them stays: "Ana,Bo" becomes "AnaBo", and
  // of 17 letters the first 16 are kept.
  const Case cases[] = {
      {"a plain name", "Zo\xC3\xAB Ana", "Zo\xC3\xAB Ana", "", "Zo\xC3\xAB Ana", "Zo\xC3\xAB Ana"},
      {"a comma", "Ana,Bo", "AnaBo", Settings::CommaRefused, "AnaBo", "AnaBo"},
      {"a control character", "A\tB", "AB", Settings::CharacterRefused, "AB", "AB"},
      {"past sixteen characters", std::string(17, 'W'), std::string(16, 'W'), Settings::TooLong, std::string(16, 'W'),
       std::string(16, 'W')},
      // Stored empty, then written as shown by the full save of the panel's Save.
      {"an empty name", "", "", "", "Player", "Player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = GameWorld();
    OpenMenu(*world, 1000, 1);
    Press(*world, "ProfileButton");
    engine::TextInput* field = Settings::Instance->playerName;
    // Emptying the field first makes the typed text the whole content, with no earlier name in
    // front that would count towards the length limit.
    field->SetText("");
    field->ActivateInputField();
    field->TypeText(c.typed);
    EXPECT_EQ(field->text(), c.field);
    EXPECT_EQ(WarningLine(), c.warning);
    Press(*world, "SaveProfile");
    EXPECT_FALSE(Shown(*world, "Profile"));
    EXPECT_EQ(Canvas().playerName->text, c.shown);
    EXPECT_EQ(Data::PlayerName, c.shown);
    // "?" matches none of the expected names, so a name that was not stored can't pass.
    EXPECT_EQ(world->store().GetString("playerName", "?"), c.stored);
  }
}

// Saving the profile stores the avatar, shows it on the menu at once and stops
// showing an equipped shop avatar.
TEST(Profile, SavingTheAvatarReplacesAnEquippedShopAvatar) {
  auto world = GameWorld();
  world->store().SetInt(ShopCatalog::PurchasedKey(ShopKind::Avatar, 1), 1);
  world->store().SetInt(ShopCatalog::EquippedKey(ShopKind::Avatar, 1), 1);
  Data::ShopAvatarIndex = 1;
  Data::AvatarIndex = 10;
  OpenMenu(*world, 1000, 1);
  // The shop avatar must be on show at the start, or the later change to a base avatar would prove
  // nothing.
  ASSERT_EQ(Canvas().avatar->sprite, Data::ShopAvatars[1]);
  Press(*world, "ProfileButton");
  Press(*world, "AvatarRight");
  // Lets the carousel finish its move from 10 to 11 before the panel is saved.
  world->Run(0.2f);
  Press(*world, "SaveProfile");
  const auto all = Data::CombinedAvatars();
  EXPECT_EQ(Data::AvatarIndex, 11);
  EXPECT_EQ(world->store().GetInt("avatarIndex", -1), 11);
  EXPECT_EQ(world->store().GetInt(ShopCatalog::EquippedKey(ShopKind::Avatar, 1), -1), 0);
  EXPECT_EQ(Canvas().avatar->sprite, all[11]);
  EXPECT_EQ(Data::PlayerSprite, all[11]);
}

// A table design bought and a card design chosen are the ones the next table uses.
TEST(Shop, TheChosenDesignsReachTheNextTable) {
  auto world = GameWorld();
  // The price of one table plus 50, so the purchase succeeds and leaves a little gold. Position 2
  // becomes design 3 + 2 = 5.
  OpenMenu(*world, 250'000 + 50, 1);
  OpenShopAt(*world, ShopKind::Room, 2);
  Press(*world, "RoomGauge");
  Press(*world, "DesignsButton");
  Press(*world, "FreeCardsTab");
  // The chooser opens on card design 0, which is in use in a fresh world, so three steps reach
  // design 3.
  for (int i = 0; i < 3; ++i) Canvas().RightCard();
  Press(*world, "UseCard");
  ASSERT_EQ(Data::RoomIndex, 5);
  ASSERT_EQ(Data::CardIndex, 3);

  // The table scene loads into the same world, so the choices pass to it through Data and the
  // store. They are asserted beforehand, to tell a failed choice from a table that ignores it.
  world->LoadSceneNow(PlaySceneName);
  world->Run(1.0f);
  ASSERT_NE(ThemeController::Instance, nullptr);
  EXPECT_EQ(ThemeController::Instance->path(), "Prefabs/Card_3");
  ASSERT_NE(CanvasControllerInGame::Instance, nullptr);
  EXPECT_EQ(CanvasControllerInGame::Instance->roomImage->sprite->name, TableArt::FeltPath(5));
}
