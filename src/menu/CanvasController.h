#pragma once
// What the menu shows: the player's name, avatar, level (with the progress
// fill) and gold; the five betting rooms as a paged carousel with their
// level locks; and the three information carousels (how to play, league
// information, tournament information).
//
// A carousel is a row of pages moved along their local x: the page on show
// sits at 0 with opacity 1, the others wait off to the side, hidden. A turn
// slides the page on show out (to -1000 for the next page, +1000 for the
// previous) and the new one in; at either end the page only re-centres. The
// information carousels move a picture page and a text page together; each
// carousel has a row of page dots. After every room turn the room's lock is
// redrawn from the player's level.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/Tween.h"
#include "profile/ShopCatalog.h"
#include "table/TableButtonHandler.h"

namespace engine {
class GameObject;
class Text;
class Transform;
class UiImage;
}  // namespace engine

class LogoAnimation;

class CanvasController : public engine::Component {
 public:
  static constexpr float PageAway = 2000;  // where waiting pages are laid out
  static constexpr float PageOut = 1000;   // where a turned page leaves to
  static constexpr float DragLimit = 400;  // how far a dragged page follows
  static constexpr float TurnSeconds = 0.2f;
  static constexpr float FadeSeconds = 0.1f;

  static inline CanvasController* Instance = nullptr;
  // The betting room on show (read by the room checks and the table).
  static inline int ChipBasedRoomIndex = 0;
  // The level last shown.
  static inline int CalculatedLevel = 1;
  // The player is in the tournament flow; the flag lives with the table's button handler.
  static inline bool& FromTournament = TableButtonHandler::FromTournament;

  // --- labels
  engine::Text* playerBet = nullptr;
  engine::Text* playerName = nullptr;
  engine::Text* level = nullptr;
  engine::Text* playerText = nullptr;
  engine::Text* roomTypeText = nullptr;
  // --- player pictures
  engine::UiImage* avatar = nullptr;
  engine::UiImage* tournamentAvatar = nullptr;
  engine::UiImage* LeagueIsOverAvatar = nullptr;
  // --- paged carousels (pages carry a PanelGroup for their opacity)
  std::vector<engine::GameObject*> howToImages, howToTexts;
  std::vector<engine::UiImage*> dotsHowTo;
  std::vector<engine::GameObject*> LeagueInfos, LeagueInfoTexts;
  std::vector<engine::UiImage*> dotsLeagueInfo;
  std::vector<engine::GameObject*> TournamentInfos, TournamentInfoTexts;
  std::vector<engine::UiImage*> dotsTournamentInfo;
  std::vector<engine::GameObject*> chipBasedRooms;
  std::vector<engine::UiImage*> dotsChipBasedRooms;
  engine::SpritePtr activeDotHowTo, passiveDotHowTo;
  // Put on an unlocked room's gauge.
  engine::SpritePtr levelSelectedGauge;
  // --- page state
  int _howToIndex = 0, _chipBasedRoomIndex = 0, _leagueInfoIndex = 0, _tournamentInfoIndex = 0;
  float _lastPositionOfActiveHowToPlay = 0, _lastPositionOfActiveLeagueInfo = 0,
        _lastPositionOfActiveTournamentInfo = 0, _lastPositionOfActiveChipBasedRoom = 0;
  // --- other
  engine::UiImage* shopbutton = nullptr;
  engine::Transform* roomButton = nullptr;
  engine::Transform* watchButton = nullptr;
  LogoAnimation* logoAnimation = nullptr;
  engine::GameObject* tournamentPanel = nullptr;
  engine::UiImage* _levelProgressFill = nullptr;
  engine::Tween lockShake;
  int holder = -1;

  // --- the shop and the free design choosers (CanvasControllerShop.cpp)
  // Price or state label of the shop room, shop card design and shop avatar on show.
  engine::Text* tableCost = nullptr;
  engine::Text* cardCost = nullptr;
  engine::Text* avatarCost = nullptr;
  engine::UiImage* roomImage = nullptr;      // free room
  engine::UiImage* roomImage2 = nullptr;     // shop room
  engine::UiImage* avatarImage = nullptr;    // shop avatar
  engine::UiImage* cardBackImage = nullptr;  // free card design
  engine::UiImage* cardFrontImage = nullptr;
  engine::UiImage* tableCardBack = nullptr;  // the free card design on the table preview
  engine::UiImage* tableCardFront = nullptr;
  engine::UiImage* cardBackImage2 = nullptr;  // shop card design
  engine::UiImage* cardFrontImage2 = nullptr;
  // Per shop: the price badge (which buys), the equip button and the "equipped" mark.
  engine::GameObject* gauge1 = nullptr;  // rooms
  engine::GameObject* equipButton1 = nullptr;
  engine::GameObject* equipedtext1 = nullptr;
  engine::GameObject* gauge2 = nullptr;  // cards
  engine::GameObject* equipButton2 = nullptr;
  engine::GameObject* equipedtext2 = nullptr;
  engine::GameObject* gauge3 = nullptr;  // avatars
  engine::GameObject* equipButton3 = nullptr;
  engine::GameObject* equipedtext3 = nullptr;
  std::vector<engine::SpritePtr> _exRoomsSprites, _exCardsSprites, _shopRoomsSprites, _shopCardsSprites,
      _shopAvatarsSprites;
  int _exRoomIndex = 0, _exRoomSize = 0, _exCardIndex = 0, _exCardSize = 0, _shopRoomIndex = 0, _shopRoomSize = 0,
      _shopCardIndex = 0, _shopCardSize = 0, _shopAvatarIndex = 0, _shopAvatarSize = 0;
  // Sounds of a purchase and of opening the avatar shop.
  std::string coinSoundClip = "buy";
  std::string shopSoundClip = "Coinsplash";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- display
  void SetPlayerName();
  void SetAvatar(bool isSave);
  void SetLevel(int lev);
  void SetPlayerBet();
  // The counter takes a change of the gold made in the menu at once; a
  // count-up still running adds its rest on top.
  void ShowGoldChange(int64_t change);
  // The gold box: what it shows, and showing an amount there (digits grouped,
  // the short form past seven characters, the font eased down to fit the box).
  int64_t ShownGold() const { return _shownGold; }
  void ShowGold(int64_t gold);
  void shakeLock();
  void SetPhone();
  // The level rule; CalculateLevel also sets the progress fill.
  int CalculateLevel(int experience);
  static int WinLeftToLevelUp(int experience);
  static int CalculateLevelLimit(int index);
  static const char* RoomName(int index);

  // --- carousels
  void LoadHowTo();
  void LoadLeagueInfo();
  void LoadTournamentInfo();
  void LoadChipBasedRooms();
  void LeftChipBasedRoom();
  void RightChipsBasedRoom();
  void LeftHowTo();
  void RightHowTo();
  void LeftLeagueInfo();
  void RightLeagueInfo();
  void LeftTournamentInfo();
  void RightTournamentInfo();
  void moveHowTos(float distance, float speed);
  void moveLeagueInfos(float distance, float speed);
  void moveTournamentInfos(float distance, float speed);
  void moveChipBasedRooms(float distance, float speed);

  // --- finger routing ("HowToPlay", "LeagueInfo", "TournamentInfo", "ChipBasedRooms")
  void fingerTrackingMove(const std::string& tag, float distance, float speed);
  void fingerTrackingLeft(const std::string& tag);
  void fingerTrackingRight(const std::string& tag);

  // The room's lock, as drawn for the player's level.
  bool RoomLocked(int index) const;

  // --- shop pages: open (first item), browse (wrap around), buy or equip the item on show
  void LoadShopAvatars();
  void LeftShopAvatar();
  void RightShopAvatar();
  void SetShopAvatarIndex();
  void LoadShopRooms();
  void LeftShopRoom();
  void RightShopRoom();
  void SetShopRoomIndex();
  void LoadShopCard();
  void LeftShopCard();
  void RightShopCard();
  void SetShopCardIndex();
  // --- free choosers: open on the design in use, browse, apply
  void LoadExRooms();
  void LeftRoom();
  void RightRoom();
  void SetRoomIndex();
  void LoadExCard();
  void LeftCard();
  void RightCard();
  void SetCardIndex();
  // --- redraw the item on show
  void SetShopAvatar();
  void SetShopRoom();
  void SetShopCards();
  void SetExRoom();
  void SetExCards();

 private:
  int64_t _shownGold = 0;
  struct Carousel {
    std::vector<engine::GameObject*>* pages;
    std::vector<engine::GameObject*>* texts;  // may be null
    std::vector<engine::UiImage*>* dots;
    int* index;
    float* offset;
    int count;
  };
  Carousel HowTo();
  Carousel League();
  Carousel Tournament();
  Carousel Rooms();
  void Load(const Carousel& c);
  // true when the page turned (not at an end).
  bool Turn(const Carousel& c, int direction);
  // The offset keeps the whole sum of the finger's moves; the page follows it
  // no further than DragLimit, so a finger that went past and came back finds
  // the page under it again.
  void Drag(const Carousel& c, float distance, float speed);
  void SetDot(const Carousel& c, int i, bool active);
  void RedrawRoomLock();
  void ResetVersionWinCount();
  // The tournament's bracket drawn or loaded and shown; its panel opened when
  // the player comes back between rounds.
  void PrepareTournament();
  void LogLeaguePoints();

  // One shop page: its kind, its labels and state objects, its index and size.
  struct ShopPage {
    ShopKind kind;
    engine::Text* cost;
    engine::GameObject* gauge;
    engine::GameObject* equipButton;
    engine::GameObject* equipped;
    int* index;
    int* size;
  };
  ShopPage Page(ShopKind kind);
  // The state of the item on show, as its stored keys say.
  void ShowShopState(const ShopPage& page);
  void PressShopItem(const ShopPage& page);
  void RedrawShop(ShopKind kind);
  // Every shop item of that kind loses its Equipped mark, except `keep`.
  void ClearEquipped(ShopKind kind, int size, int keep);
  void StoreDesign(ShopKind kind, int position);
  void ShowPlayerAvatar(const engine::SpritePtr& picture);

  static inline const bool _resetRegistered = engine::StaticState::Register("CanvasController", [] {
    Instance = nullptr;
    ChipBasedRoomIndex = 0;
    CalculatedLevel = 1;
  });
};
