/*
 * Builds the shop, free design and profile panels out of widgets, and the buttons that open them.
 * The builders store the widgets that change later in CanvasController or Settings, and the button
 * callbacks call back into those two, so this code keeps no shop state of its own. Opening the
 * shop or the designs first opens the panel, then shows tab 0, whose callback loads that page's
 * content. The rooms behind stop following the finger while a panel is open, so each way out of a
 * panel has to turn that on again.
 */
#include "menu/ShopPanel.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TextInput.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "menu/MenuArt.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuWidgets.h"
#include "menu/Settings.h"
#include "menu/ShopArt.h"
#include "profile/Data.h"
#include "profile/ShopCatalog.h"
#include "table/IconArt.h"
#include "table/TableArt.h"

using namespace engine;

namespace mainmenu {

namespace {

// Cards are 5 wide to 7 high, so a width of 250 gives a height of 350.
constexpr Vector2 CardSize(float width) { return {width, width * 7 / 5}; }

// Callbacks look the controller up at each press instead of capturing it, and test the result, so
// a press with no controller registered does nothing.
CanvasController* Canvas() { return CanvasController::Instance; }

// Tabs over the pages of a panel: one page shown at a time, the pressed tab lit.
struct Tabs {
  // `pages`, `buttons` and `opened` are matched by position: entry i of each belongs to tab i. The
  // pages and buttons are plain pointers that Tabs does not own.
  std::vector<GameObject*> pages;
  std::vector<UiImage*> buttons;
  std::vector<std::function<void()>> opened;
  void Show(size_t which) {
    // Both lists are indexed by the same i, so they must be equally long. An index past the end
    // would hide the whole set of pages.
    for (size_t i = 0; i < pages.size(); ++i) {
      pages[i]->SetActive(i == which);
      buttons[i]->sprite = IconArt::Get(i == which ? "ButtonOrange" : "ButtonBlue");
    }
    // The callback runs after the page is switched on, and again on each press of a tab that is
    // already open, so it also serves as a reload. A tab without a callback just shows its page.
    if (which < opened.size() && opened[which]) opened[which]();
  }
};

// Tab buttons are named "<prefix><caption>Tab", their pages "<prefix><caption>Page".
std::shared_ptr<Tabs> MakeTabs(World& w, Transform* frame, const std::string& prefix,
                               const std::vector<std::string>& captions, float y) {
  auto tabs = std::make_shared<Tabs>();
  // The row is centred on x = 0 for either count: three tabs stand at -280, 0 and 280, two at -160
  // and 160.
  const float step = captions.size() == 3 ? 280.0f : 320.0f;
  const float first = -step * static_cast<float>(captions.size() - 1) / 2;
  for (size_t i = 0; i < captions.size(); ++i) {
    // The buttons hold Tabs weakly, so they don't keep it alive. The owner is the callback of the
    // side button that opens the panel, which holds a shared copy; if that went away, pressing a
    // tab would do nothing.
    std::weak_ptr<Tabs> weak = tabs;
    Button* b = TextButton(
        w, frame, prefix + captions[i] + "Tab", "Blue", captions[i], {260, 100},
        {first + step * static_cast<float>(i), y},
        [weak, i] {
          if (auto t = weak.lock()) t->Show(i);
        },
        44);
    tabs->buttons.push_back(b->gameObject()->GetComponent<UiImage>());
    // Every page has the same size and place, so the pages lie on top of each other and rely on
    // Show to leave one active. Nothing is hidden here, so Show has to run before the panel is
    // first seen.
    GameObject* page = Node(w, frame, prefix + captions[i] + "Page", {900, 1000}, {0, -40});
    tabs->pages.push_back(page);
  }
  return tabs;
}

// `x` is the distance of each arrow from the page's middle, so the pair is symmetric about the
// item between them.
void Arrows(World& w, Transform* page, float y, float x, std::function<void()> left, std::function<void()> right) {
  MakeButton(w, page, "Left", MenuArt::Arrow(false), {110, 110}, {-x, y}, std::move(left));
  MakeButton(w, page, "Right", MenuArt::Arrow(true), {110, 110}, {x, y}, std::move(right));
}

// The price or state line and the three state objects under a shop item.
struct ItemState {
  Text* cost;
  GameObject* gauge;
  GameObject* equip;
  GameObject* equipped;
};

// The buy button, the equip button and the mark share the position (0, -400), so just one of them
// should be active at a time. `press` serves both buttons: the function behind it has to tell
// buying from equipping by the item's state. It is passed by copy because it is needed twice.
ItemState BuildItemState(World& w, Transform* page, const std::string& prefix, std::function<void()> press) {
  ItemState s{};
  s.cost = Label(w, page, prefix + "Cost", "", {700, 90}, {0, -270}, 66, Gold);
  Button* buy = MakeButton(w, page, prefix + "Gauge", IconArt::Get("ButtonGreen"), {380, 126}, {0, -400}, press);
  Icon(w, buy->transform(), "Coin", {76, 76}, {-110, 4});
  Label(w, buy->transform(), "Label", "BUY", {200, 100}, {40, 6}, 54, Color::White());
  s.gauge = buy->gameObject();
  Button* equip = TextButton(w, page, prefix + "Equip", "Blue", "EQUIP", {380, 126}, {0, -400}, press, 54);
  s.equip = equip->gameObject();
  GameObject* mark = Node(w, page, prefix + "Equipped", {380, 110}, {0, -400});
  mark->AddComponent<UiImage>()->sprite = ShopArt::InUseMark();
  // The mark is a picture, not a button, so it is kept from catching presses.
  mark->GetComponent<UiImage>()->raycastTarget = false;
  Label(w, mark->transform(), "Label", "IN USE", {260, 90}, {30, 2}, 50, Color::White());
  // The starting state is the buy button with an empty cost line. The caller passes the returned
  // pointers to the controller, which can switch the objects from then on.
  s.equip->SetActive(false);
  mark->SetActive(false);
  s.equipped = mark;
  return s;
}

UiImage* CardPicture(World& w, Transform* parent, const std::string& name, float width, Vector2 at) {
  UiImage* image = Picture(w, parent, name, nullptr, CardSize(width), at);
  image->preserveAspect = true;
  return image;
}

// A felt standing for the table, portrait as the table is.
UiImage* Felt(World& w, Transform* parent, const std::string& name, float width, Vector2 at) {
  // The height follows the real felt's proportions, so the picture isn't stretched. The rim behind
  // it is 24 larger both ways, which leaves a border of 12 on each side.
  const float height = width * TableArt::FeltHeight / TableArt::FeltWidth;
  Picture(w, parent, name + "Rim",
          MenuArt::Rounded(static_cast<int>(width) + 24, static_cast<int>(height) + 24, 30, Color::Rgb(90, 56, 30),
                           Color::Rgb(50, 28, 12)),
          {width + 24, height + 24}, at);
  return Picture(w, parent, name, nullptr, {width, height}, at);
}

void OpenOverRooms(GameObject* panel, GameObject* rooms) {
  // Without a button handler nothing opens, and the rooms are left draggable, since no panel would
  // be there to release them again.
  if (!Buttons()) return;
  Buttons()->OpenPanel(panel);
  MenuButtonHandler::DisableFingerTrack(rooms);
}

// ---- the shop --------------------------------------------------------------------------

GameObject* BuildShop(World& w, Transform* canvasRoot, CanvasController* cc, GameObject* rooms,
                      std::shared_ptr<Tabs>* tabsOut) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "Shop", IconArt::Get("Panel"), {960, 1400}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "Shop", {700, 100}, {0, 590}, 76, Gold);
  // The captions come from the catalogue, and the tab and page object names are built from them,
  // so renaming a shop section also renames its objects. The order here (tables, cards, avatars)
  // fixes the page indices 0 to 2 used below and the order of the callbacks in `opened`.
  auto tabs = MakeTabs(w, f, "Shop",
                       {ShopCatalog::Of(ShopKind::Room).title, ShopCatalog::Of(ShopKind::Card).title,
                        ShopCatalog::Of(ShopKind::Avatar).title},
                       480);

  // Tables: the felt as a small table with a card of the design in use on it.
  Transform* rp = tabs->pages[0]->transform();
  // No sprite is set at this point. The picture gets one once the tab's callback has asked the
  // controller to load the rooms.
  cc->roomImage2 = Felt(w, rp, "ShopRoomImage", 300, {0, 150});
  UiImage* onFeltBack = CardPicture(w, rp, "FeltCardBack", 96, {-56, 150});
  UiImage* onFeltFace = CardPicture(w, rp, "FeltCardFace", 96, {56, 150});
  // The two cards lean 8 degrees in opposite directions, mirrored about the middle of the felt.
  onFeltBack->transform()->SetLocalEulerAngles({0, 0, 8});
  onFeltFace->transform()->SetLocalEulerAngles({0, 0, -8});
  Arrows(
      w, rp, 150, 360,
      [] {
        if (Canvas()) Canvas()->LeftShopRoom();
      },
      [] {
        if (Canvas()) Canvas()->RightShopRoom();
      });
  ItemState room = BuildItemState(w, rp, "Room", [] {
    if (Canvas()) Canvas()->SetShopRoomIndex();
  });
  // The four objects of a tab go to the controller fields ending in the same number, 1 for tables,
  // 2 for cards and 3 for avatars. A mix-up here would make one tab's state appear under another
  // tab's item.
  cc->tableCost = room.cost;
  cc->gauge1 = room.gauge;
  cc->equipButton1 = room.equip;
  cc->equipedtext1 = room.equipped;

  // Cards: the design's back and a face.
  Transform* cp = tabs->pages[1]->transform();
  cc->cardBackImage2 = CardPicture(w, cp, "ShopCardBack", 250, {-140, 150});
  cc->cardFrontImage2 = CardPicture(w, cp, "ShopCardFace", 250, {140, 150});
  Arrows(
      w, cp, 150, 380,
      [] {
        if (Canvas()) Canvas()->LeftShopCard();
      },
      [] {
        if (Canvas()) Canvas()->RightShopCard();
      });
  ItemState card = BuildItemState(w, cp, "Card", [] {
    if (Canvas()) Canvas()->SetShopCardIndex();
  });
  cc->cardCost = card.cost;
  cc->gauge2 = card.gauge;
  cc->equipButton2 = card.equip;
  cc->equipedtext2 = card.equipped;

  // Avatars: large, in the player's frame.
  Transform* ap = tabs->pages[2]->transform();
  Picture(w, ap, "ShopAvatarFrame", IconArt::Get("AvatarFramePlayer"), {480, 480}, {0, 150});
  // The picture is 400 wide in a frame of 480, so 40 of the frame shows on each side.
  cc->avatarImage = Picture(w, ap, "ShopAvatarImage", nullptr, {400, 400}, {0, 150});
  Arrows(
      w, ap, 150, 360,
      [] {
        if (Canvas()) Canvas()->LeftShopAvatar();
      },
      [] {
        if (Canvas()) Canvas()->RightShopAvatar();
      });
  ItemState shopAvatar = BuildItemState(w, ap, "Avatar", [] {
    if (Canvas()) Canvas()->SetShopAvatarIndex();
  });
  cc->avatarCost = shopAvatar.cost;
  cc->gauge3 = shopAvatar.gauge;
  cc->equipButton3 = shopAvatar.equip;
  cc->equipedtext3 = shopAvatar.equipped;

  // One callback for each tab, in the order of the captions above. They run on every showing, so
  // the pages follow purchases and choices made since the last visit.
  tabs->opened = {
      [onFeltBack, onFeltFace] {
        if (!Canvas()) return;
        Canvas()->LoadShopRooms();
        // The cards on the felt are the ones the table deals.
        auto pairs = Resources::Shared().LoadAllSprites(Data::CardIndex < 5 ? "examples/cards" : "examples/shopcards");
        // Each design takes two neighbouring sprites, back then face. Indices below 5 count within
        // the free set and the others within the shop set after taking off 5: card index 7 becomes
        // design 2 there, sprites 4 and 5.
        size_t at = static_cast<size_t>(2 * (Data::CardIndex < 5 ? Data::CardIndex : Data::CardIndex - 5));
        // Both sprites of the pair must exist. If the index points past the list, the felt keeps
        // the pictures it had.
        if (at + 1 < pairs.size()) {
          onFeltBack->sprite = pairs[at];
          onFeltFace->sprite = pairs[at + 1];
        }
      },
      [] {
        if (Canvas()) Canvas()->LoadShopCard();
      },
      [] {
        if (Canvas()) Canvas()->LoadShopAvatars();
      }};
  PanelCloseButton(w, f, {420, 630}, panel, rooms);
  *tabsOut = tabs;
  return panel;
}

// ---- the free designs ------------------------------------------------------------------------

GameObject* BuildDesigns(World& w, Transform* canvasRoot, CanvasController* cc, GameObject* rooms,
                         std::shared_ptr<Tabs>* tabsOut) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "Designs", IconArt::Get("Panel"), {960, 1400}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "Free designs", {700, 100}, {0, 590}, 76, Gold);
  auto tabs = MakeTabs(w, f, "Free", {"Tables", "Cards"}, 480);

  // Tables.
  Transform* rp = tabs->pages[0]->transform();
  cc->roomImage = Felt(w, rp, "ExRoomImage", 330, {0, 120});
  GameObject* roomInUse = nullptr;
  // The refresh function is handed to the arrows and the USE button before the mark itself exists.
  // It therefore captures a shared cell that is filled once the mark has been built; all copies of
  // the function see the same cell.
  auto roomMark = std::make_shared<GameObject*>(nullptr);
  auto refreshRoom = [roomMark] {
    // The mark shows when the design being looked at is the one in use. With table 2 in use,
    // stepping from 1 to 2 shows it and stepping on to 3 hides it.
    if (*roomMark && Canvas()) (*roomMark)->SetActive(Canvas()->_exRoomIndex == Data::RoomIndex);
  };
  Arrows(
      w, rp, 120, 360,
      [refreshRoom] {
        // The refresh must follow the step, because it compares the index the controller holds
        // after moving.
        if (Canvas()) Canvas()->LeftRoom();
        refreshRoom();
      },
      [refreshRoom] {
        if (Canvas()) Canvas()->RightRoom();
        refreshRoom();
      });
  TextButton(
      w, rp, "UseRoom", "Green", "USE", {380, 126}, {0, -400},
      [refreshRoom] {
        // Choosing a design can change which one is in use, so the mark is judged again
        // afterwards.
        if (Canvas()) Canvas()->SetRoomIndex();
        refreshRoom();
      },
      54);
  roomInUse = Node(w, rp, "RoomInUse", {380, 110}, {0, -400});
  roomInUse->AddComponent<UiImage>()->sprite = ShopArt::InUseMark();
  Label(w, roomInUse->transform(), "Label", "IN USE", {260, 90}, {30, 2}, 50, Color::White());
  *roomMark = roomInUse;

  // Cards: the design large, and on the table in use.
  Transform* cp = tabs->pages[1]->transform();
  cc->cardBackImage = CardPicture(w, cp, "ExCardBack", 230, {-135, 230});
  cc->cardFrontImage = CardPicture(w, cp, "ExCardFace", 230, {135, 230});
  // The small felt is kept in a local because the controller has no part in it; the Cards callback
  // below sets its sprite itself.
  UiImage* table = Felt(w, cp, "ExCardTable", 170, {0, -110});
  cc->tableCardBack = CardPicture(w, cp, "TableCardBack", 70, {-40, -110});
  cc->tableCardFront = CardPicture(w, cp, "TableCardFace", 70, {40, -110});
  auto cardMark = std::make_shared<GameObject*>(nullptr);
  auto refreshCard = [cardMark] {
    // The same rule as for tables, with the card indices.
    if (*cardMark && Canvas()) (*cardMark)->SetActive(Canvas()->_exCardIndex == Data::CardIndex);
  };
  Arrows(
      w, cp, 230, 390,
      [refreshCard] {
        if (Canvas()) Canvas()->LeftCard();
        refreshCard();
      },
      [refreshCard] {
        if (Canvas()) Canvas()->RightCard();
        refreshCard();
      });
  TextButton(
      w, cp, "UseCard", "Green", "USE", {380, 126}, {0, -400},
      [refreshCard] {
        if (Canvas()) Canvas()->SetCardIndex();
        refreshCard();
      },
      54);
  GameObject* cardInUse = Node(w, cp, "CardInUse", {380, 110}, {0, -400});
  cardInUse->AddComponent<UiImage>()->sprite = ShopArt::InUseMark();
  Label(w, cardInUse->transform(), "Label", "IN USE", {260, 90}, {30, 2}, 50, Color::White());
  *cardMark = cardInUse;

  tabs->opened = {[refreshRoom] {
                    if (Canvas()) Canvas()->LoadExRooms();
                    refreshRoom();
                  },
                  [refreshCard, table] {
                    if (!Canvas()) return;
                    Canvas()->LoadExCard();
                    // The felt art is registered before its path is loaded, and the order should
                    // stay so. The path is worked out on every showing of the tab, so a table just
                    // chosen under Tables is the one seen beneath the cards.
                    TableArt::Register();
                    table->sprite = Resources::Shared().LoadSprite(TableArt::FeltPath(Data::RoomIndex));
                    refreshCard();
                  }};
  PanelCloseButton(w, f, {420, 630}, panel, rooms);
  *tabsOut = tabs;
  return panel;
}

// ---- the profile -------------------------------------------------------------------------------

GameObject* BuildProfile(World& w, Transform* canvasRoot, Settings* settings, GameObject* rooms) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "Profile", IconArt::Get("PanelSmall"), {960, 1000}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "Profile", {700, 100}, {0, 400}, 76, Gold);

  GameObject* field = Node(w, f, "NameField", {660, 110}, {0, 260});
  auto* back = field->AddComponent<UiImage>();
  back->sprite = MenuArt::Rounded(660, 110, 40, Color::Rgb(255, 250, 240), Color::Rgb(236, 226, 210));
  auto* input = field->AddComponent<TextInput>();
  input->targetGraphic = back;
  // The field shows one of two labels lying in the same place: the typed text, or the default name
  // in a paler colour as the placeholder.
  input->textComponent = Label(w, field->transform(), "Text", "", {620, 100}, {0, 0}, 52, Ink, true);
  input->placeholder = Label(w, field->transform(), "Placeholder", Data::DefaultPlayerName, {620, 100}, {0, 0}, 52,
                             Color::Rgb(150, 130, 170), false);
  input->textComponent->oneLine = true;
  // The length limit and the character test work at the field, while typing, so the name that Save
  // takes from it has already passed both.
  input->characterLimit = Data::MaxNameCharacters;
  input->acceptsCharacter = Settings::AcceptsNameCharacter;
  settings->playerName = input;

  // The carousel: three frames, the centre one larger.
  const std::array<float, 3> xs{-290, 0, 290};
  // The frame's scale carries over to the image inside it. The centre image ends up 200 * 1.25 *
  // 0.9 = 225 wide, the side ones 144.
  const std::array<float, 3> scales{0.8f, 1.25f, 0.8f};
  for (size_t i = 0; i < 3; ++i) {
    GameObject* slot = Node(w, f, "AvatarFrame" + std::to_string(i), {200, 200}, {xs[i], 10});
    slot->transform()->SetLocalScale({scales[i], scales[i], 1});
    settings->avatarFrames[i] = slot->transform();
  }
  // Image i starts in frame i, but the two arrays are separate because a turn moves the images
  // while the frames stay put. The starting opacities are the ones the carousel uses at rest: full
  // in the centre, half at the sides.
  for (size_t i = 0; i < 3; ++i) {
    UiImage* image = Picture(w, settings->avatarFrames[i], "AvatarImage" + std::to_string(i), nullptr, {200, 200},
                             {0, 0}, Color(1, 1, 1, i == 1 ? Settings::CentreAlpha : Settings::SideAlpha));
    image->transform()->SetLocalScale({Settings::ImageScale, Settings::ImageScale, 1});
    settings->avatarTransforms[i] = image;
  }
  MakeButton(w, f, "AvatarLeft", MenuArt::Arrow(false), {110, 110}, {-410, 10}, [] {
    if (Settings::Instance) Settings::Instance->LeftButton();
  });
  MakeButton(w, f, "AvatarRight", MenuArt::Arrow(true), {110, 110}, {410, 10}, [] {
    if (Settings::Instance) Settings::Instance->RightButton();
  });
  TextButton(
      w, f, "SaveProfile", "Green", "SAVE", {400, 130}, {0, -330},
      [panel, rooms] {
        // The profile is stored before the handler is given the panel. This button doesn't go
        // through the close button, so it has to let the rooms be dragged again itself.
        if (Settings::Instance) Settings::Instance->Save();
        if (Buttons()) Buttons()->Save(panel);
        MenuButtonHandler::EnableFingerTrack(rooms);
      },
      56);
  PanelCloseButton(w, f, {420, 440}, panel, rooms);
  return panel;
}

// A round button beside the title with its caption under it.
Button* SideButton(World& w, Transform* safe, const std::string& name, SpritePtr icon, const std::string& caption,
                   Vector2 at, std::function<void()> press) {
  GameObject* holder = Node(w, safe, name + "Holder", {170, 220}, at);
  auto* rect = holder->GetComponent<Widget>();
  // Both anchors sit at the middle of the top edge, so `at` is measured from there and the button
  // keeps its distance from the top on screens of any height.
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  Button* b = MakeButton(w, holder->transform(), name, std::move(icon), {150, 150}, {0, 25}, std::move(press));
  Label(w, holder->transform(), "Caption", caption, {220, 56}, {0, -80}, 38, Color::White());
  return b;
}

}  // namespace

ShopPanels BuildShopPanels(World& w, Transform* canvasRoot, Transform* safe, CanvasController* canvas,
                           GameObject* rooms) {
  ShopPanels out;
  // Settings is created before the profile panel because BuildProfile writes the name field,
  // frames and images into it.
  auto* settings = canvas->gameObject()->AddComponent<Settings>();
  // These locals end with this function. The side button callbacks below copy them, and those
  // copies keep the tabs alive.
  std::shared_ptr<Tabs> shopTabs, designTabs;
  out.shop = BuildShop(w, canvasRoot, canvas, rooms, &shopTabs);
  out.designs = BuildDesigns(w, canvasRoot, canvas, rooms, &designTabs);
  out.profile = BuildProfile(w, canvasRoot, settings, rooms);

  GameObject* shop = out.shop;
  Button* shopButton =
      SideButton(w, safe, "ShopButton", ShopArt::ShopIcon(), "Shop", SideSlots::RightTop, [shop, rooms, shopTabs] {
        // The panel opens first, then its first tab is shown, so the shop starts on Tables each
        // time, whichever tab was open when it was closed.
        OpenOverRooms(shop, rooms);
        shopTabs->Show(0);
      });
  canvas->shopbutton = shopButton->gameObject()->GetComponent<UiImage>();
  GameObject* designs = out.designs;
  SideButton(w, safe, "DesignsButton", ShopArt::DesignsIcon(), "Designs", SideSlots::LeftLow,
             [designs, rooms, designTabs] {
               OpenOverRooms(designs, rooms);
               designTabs->Show(0);
             });
  // The player's avatar opens the profile.
  GameObject* profile = out.profile;
  // If the safe area has no top bar, the profile panel is still built but gets no button to open
  // it. The button has no picture of its own, being laid over the avatar already in the bar.
  if (Transform* bar = safe->Find("TopBar"))
    MakeButton(w, bar, "ProfileButton", nullptr, {200, 200}, {-420, 0}, [profile, rooms] {
      // The avatars are loaded before the panel opens, so the carousel is up to date when it
      // appears.
      if (Settings::Instance) Settings::Instance->LoadUserAvatars();
      OpenOverRooms(profile, rooms);
    });
  return out;
}

}  // namespace mainmenu
