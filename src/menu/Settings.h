#pragma once
// The profile panel: the player's display name and a three-image carousel
// over the base avatars (male, then female), wrapping around at both ends.
// The centre frame shows the avatar chosen; a turn slides the three images
// one frame along (0.096 s), the one that wraps to the far side fading out,
// taking its new avatar and fading back in (0.048 s each way). Save stores
// the avatar and the name and shows both on the menu at once; an equipped
// shop avatar stops being shown.
//
// The name field takes at most Data::MaxNameCharacters characters of
// printable text; a comma (it would split the league's stored names) or a
// control character is refused with a short message on the warning line.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"

namespace engine {
class TextInput;
class Transform;
class UiImage;
}  // namespace engine

class Settings : public engine::Component {
 public:
  static constexpr float MoveSeconds = 0.096f;
  static constexpr float FadeSeconds = 0.048f;
  static constexpr float SideAlpha = 0.5f;
  static constexpr float CentreAlpha = 1.0f;
  static constexpr float LeavingAlpha = 0.8f;
  static constexpr float ImageScale = 0.9f;
  static inline const std::string CommaRefused = "A name can't contain commas.";
  static inline const std::string CharacterRefused = "A name can't contain that character.";
  static inline const std::string TooLong = "A name can have at most 16 characters.";

  static inline Settings* Instance = nullptr;

  std::array<engine::Transform*, 3> avatarFrames{};    // 0 left, 1 centre, 2 right
  std::array<engine::UiImage*, 3> avatarTransforms{};  // moved between the frames
  engine::TextInput* playerName = nullptr;
  std::vector<engine::SpritePtr> maleAvatars, femaleAvatars, shopAvatars;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadUserAvatars();
  void RightButton();
  void LeftButton();
  void SetName(const std::string& pName);
  engine::SpritePtr GetSprite();
  void Save();

  // The avatar in the centre, and the one each image shows.
  int index() const { return _index; }
  int frameIndex() const { return _frameIndex; }
  // Whether a character may be typed into the name field.
  static bool AcceptsNameCharacter(char32_t c);
  // The message for typed text the field refused.
  static std::string RefusalMessage(const std::string& typed);

 private:
  void Turn(int direction);
  engine::UiImage* ImageAt(int slot) const;
  engine::SpritePtr AvatarAt(int index) const;

  std::vector<engine::SpritePtr> _avatars;
  int _index = 0;
  int _size = 0;
  int _frameIndex = 1;

  static inline const bool _resetRegistered = engine::StaticState::Register("Settings", [] { Instance = nullptr; });
};
