/*
 * Runs the screen where the player picks an avatar from a carousel and edits a name. Three images
 * travel between three fixed frames, while _index walks the avatar list and _frameIndex tells
 * which image is in the centre. LoadUserAvatars has to fill the list first, as Turn does nothing
 * while it is empty. Turning changes only this screen's own state; Save passes the avatar and the
 * name to Data, refreshes the CanvasController and flushes the store.
 */
#include "menu/Settings.h"

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/TextInput.h"
#include "engine/Tween.h"
#include "engine/WidgetTweens.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "profile/Data.h"
#include "profile/ShopCatalog.h"
#include "services/SoundManager.h"
#include "ui/FloatingWarning.h"

using namespace engine;

namespace {

// In C++ the remainder of a negative number is not positive, so n is added before the second one:
// Wrap(-1, 3) is (-1 + 3) % 3 = 2. An n of 0 gives 0, which is no valid index into an empty list,
// so callers test for that themselves.
int Wrap(int i, int n) { return n > 0 ? ((i % n) + n) % n : 0; }

bool ShopAvatarEquipped(World& world, int shopIndex) {
  return world.store().GetInt(ShopCatalog::EquippedKey(ShopKind::Avatar, shopIndex), 0) != 0;
}

}  // namespace

void Settings::Awake() {
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  // Image 1 starts in the centre, with image 0 on its left and image 2 on its right.
  _frameIndex = 1;
}

void Settings::Start() {
  if (!playerName) return;
  playerName->characterLimit = Data::MaxNameCharacters;
  playerName->acceptsCharacter = AcceptsNameCharacter;
  playerName->onRefused.AddListener([](const std::string& typed) { FloatingWarning::Say(RefusalMessage(typed)); });
}

void Settings::OnDestroy() {
  // The test keeps a duplicate turned away in Awake from clearing the first one's pointer.
  if (Instance == this) Instance = nullptr;
}

// Besides the comma this refuses control characters, line and paragraph separators, zero-width and
// direction marks and the byte order mark, which could sit in a name unseen. Spaces pass here;
// Save trims them at the ends.
bool Settings::AcceptsNameCharacter(char32_t c) {
  return c != U',' && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 && c != 0x2029 &&
         !(c >= 0x200B && c <= 0x200F) && !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069) && c != 0xFEFF;
}

std::string Settings::RefusalMessage(const std::string& typed) {
  if (typed.find(',') != std::string::npos) return CommaRefused;
  // Read as unsigned, since with a signed char the bytes of a multi-byte UTF-8 character would be
  // negative and count as below 0x20.
  for (unsigned char c : typed)
    if (c < 0x20 || c == 0x7F) return CharacterRefused;
  // Everything typed was printable: it went past the limit, or held a format mark.
  int length = 0;
  std::string all = typed;
  if (Settings::Instance && Settings::Instance->playerName) all += Settings::Instance->playerName->text();
  // Counts code points, not bytes: UTF-8 continuation bytes look like 10xxxxxx and add nothing, so
  // a two-byte letter counts once.
  for (unsigned char c : all) length += (c & 0xC0) != 0x80;
  return length > Data::MaxNameCharacters ? TooLong : CharacterRefused;
}

SpritePtr Settings::AvatarAt(int index) const {
  if (_avatars.empty()) return nullptr;
  return _avatars[static_cast<size_t>(Wrap(index, _size))];
}

UiImage* Settings::ImageAt(int slot) const { return avatarTransforms[static_cast<size_t>(Wrap(slot, 3))]; }

void Settings::LoadUserAvatars() {
  maleAvatars = Data::MaleAvatars;
  femaleAvatars = Data::FemaleAvatars;
  shopAvatars = Data::ShopAvatars;
  // Male avatars come first, then female ones, and Data::AvatarIndex is a position in this joined
  // list; another order would make a saved index point to a different picture. Shop avatars stay
  // out of the carousel.
  _avatars = maleAvatars;
  _avatars.insert(_avatars.end(), femaleAvatars.begin(), femaleAvatars.end());
  _size = static_cast<int>(_avatars.size());
  _index = Wrap(Data::AvatarIndex, _size);
  // Goes out from _frameIndex rather than image 1, because earlier turns may have left another
  // image in the centre.
  for (int k = -1; k <= 1; ++k)
    if (UiImage* image = ImageAt(_frameIndex + k)) image->sprite = AvatarAt(_index + k);
  if (playerName) playerName->SetTextWithoutNotify(Data::PlayerName);
  const int shop = Data::ShopAvatarIndex;
  // An equipped shop avatar takes precedence over the one chosen in the carousel.
  if (shop >= 0 && shop < static_cast<int>(shopAvatars.size()) && ShopAvatarEquipped(*world(), shop))
    Data::PlayerSprite = shopAvatars[static_cast<size_t>(shop)];
  else if (!_avatars.empty())
    Data::PlayerSprite = _avatars[static_cast<size_t>(_index)];
}

void Settings::RightButton() { Turn(+1); }
void Settings::LeftButton() { Turn(-1); }

// One turn: the centre image steps aside, the image on the side the turn
// comes from takes the centre, and the image leaving on the far side wraps
// round to the other side with the next avatar.
void Settings::Turn(int direction) {
  if (_size == 0) return;
  SoundManager::Play("button");
  const int c = _frameIndex;
  // Turning right with image 1 in the centre, image 2 is coming and image 0 is wrapping.
  UiImage* centre = ImageAt(c);
  UiImage* coming = ImageAt(c + direction);    // takes the centre
  UiImage* wrapping = ImageAt(c - direction);  // goes round to the far side
  _index = Wrap(_index + direction, _size);
  Transform* leftFrame = avatarFrames[0];
  Transform* centreFrame = avatarFrames[1];
  Transform* rightFrame = avatarFrames[2];
  Transform* centreGoesTo = direction > 0 ? leftFrame : rightFrame;
  Transform* wrappingGoesTo = direction > 0 ? rightFrame : leftFrame;
  if (!centre || !coming || !wrapping || !leftFrame || !centreFrame || !rightFrame) return;

  const std::pair<UiImage*, Transform*> moves[] = {
      {centre, centreGoesTo}, {coming, centreFrame}, {wrapping, wrappingGoesTo}};
  for (auto [image, frame] : moves) {
    Transform* t = image->transform();
    // Tweens left from a quick earlier turn would pull against the new ones.
    world()->tweens().KillTweensOf(t);
    world()->tweens().KillTweensOf(image);
    // Keeps the image's place on the screen under its new parent, so the move to local zero glides
    // from there instead of jumping.
    t->SetParent(frame, true);
    t->SetAsFirstSibling();
  }
  // _index already names the new centre, so the avatar entering at the side is one further on:
  // with 10 avatars, a right turn from 8 makes _index 9 and brings in avatar 0.
  SpritePtr next = AvatarAt(_index + direction);
  Sequence s = MakeSequence(*world());
  s.Insert(0, DoLocalMove(wrapping->transform(), {0, 0, 0}, MoveSeconds).SetEase(Ease::Linear));
  s.Insert(0, DoFade(wrapping, 0, FadeSeconds).SetEase(Ease::Linear));
  // The picture is swapped at the moment the image has faded to 0, so the change is not seen.
  s.InsertCallback(FadeSeconds, [wrapping, next] { wrapping->sprite = next; });
  s.Insert(FadeSeconds, DoFade(wrapping, SideAlpha, FadeSeconds).SetEase(Ease::Linear));
  s.Insert(0, DoLocalMove(centre->transform(), {0, 0, 0}, MoveSeconds).SetEase(Ease::Linear));
  s.Insert(0, DoScale(centre->transform(), ImageScale, MoveSeconds).SetEase(Ease::Linear));
  s.Insert(0, DoFade(centre, LeavingAlpha, MoveSeconds).SetEase(Ease::Linear));
  s.Insert(0, DoLocalMove(coming->transform(), {0, 0, 0}, MoveSeconds).SetEase(Ease::Linear));
  s.Insert(0, DoScale(coming->transform(), ImageScale, MoveSeconds).SetEase(Ease::Linear));
  s.Insert(0, DoFade(coming, CentreAlpha, MoveSeconds).SetEase(Ease::Linear));
  _frameIndex = Wrap(c + direction, 3);
}

void Settings::SetName(const std::string& pName) {
  if (playerName) playerName->SetText(pName);
}

// Falls back to the index held in Data, not to _index, so a turn that has not been saved does not
// show up here.
SpritePtr Settings::GetSprite() {
  const int shop = Data::ShopAvatarIndex;
  const bool equipped = ShopAvatarEquipped(*world(), shop);
  Log::Info("Shop avatar index: " + std::to_string(shop));
  Log::Info("EquipedPlayerPrefForThisIndex:" + std::to_string(equipped ? 1 : 0));
  if (equipped && shop >= 0 && shop < static_cast<int>(shopAvatars.size())) {
    Log::Info("this shop avatar index is equipped and should be displaying");
    return shopAvatars[static_cast<size_t>(shop)];
  }
  Log::Info("this shop avatar index is not equipped");
  return AvatarAt(Data::AvatarIndex);
}

void Settings::Save() {
  Data::SetAvatar(_index);
  std::string name = playerName ? playerName->text() : Data::PlayerName;
  // Blanks around a name are not part of it.
  const size_t first = name.find_first_not_of(' ');
  // For two blanks, "Ann" and one more blank, the first letter is at 2 and the last at 4, so 3
  // characters are kept; a name of blanks alone becomes empty.
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
  Data::SetName(name);
  // Shows the name as Data holds it after SetName, which need not be the text that was typed.
  if (playerName) playerName->SetTextWithoutNotify(Data::PlayerName);
  if (CanvasController* canvas = CanvasController::Instance) {
    canvas->SetAvatar(true);
    canvas->SetPlayerName();
  }
  if (!_avatars.empty()) Data::PlayerSprite = _avatars[static_cast<size_t>(_index)];
  world()->store().Flush();
}
