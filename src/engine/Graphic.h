#pragma once
// What a widget shows: a picture (UiImage) or a line of text (Text). Both carry
// a tint colour and may catch touches (raycastTarget): a press lands on the
// top-most graphic under the finger and goes to the nearest button above it;
// a graphic with no button above it simply swallows the press.

#include <string>

#include "engine/DrawList.h"
#include "engine/Widget.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void Awake() override;
  // The rectangle, added to the object when missing (null without an object).
  Widget* widget() const { return EnsureWidget(*this); }

  // Tint of the button state (pressed, disabled) that drives this graphic; set by the button.
  Color stateTint() const { return _stateTint; }
  void SetStateTint(Color tint) { _stateTint = tint; }

 private:
  Color _stateTint = Color::White();
};

class UiImage : public Graphic {
 public:
  SpritePtr sprite;  // none: a plain rectangle in `color`
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;         // 0..1, used by the fill methods
  int fillOrigin = 0;           // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool preserveAspect = false;  // fit the sprite inside the rectangle, keeping its shape

  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();
  // fillAmount limited to 0..1 (a value that is not a number counts as empty).
  float ClampedFillAmount() const;
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let presses through unless asked
  std::string text;
  float fontSize = 40;  // canvas pixels
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  // A rim of `outlineColor` this many canvas pixels wide around every glyph,
  // so the text reads over a busy picture (0: none).
  float outlineWidth = 0;
  Color outlineColor = Color::Rgb(0, 0, 0);
  // A band behind the drawn lines, a little wider and taller than they are
  // (fully transparent: none). Fades with the text.
  Color backdrop = Color::Rgb(0, 0, 0, 0);
  // Kept on one line (names): a text wider than its box is cut short with an
  // ellipsis instead of wrapping, and line breaks in it show as spaces.
  bool oneLine = false;

  // Approximate width of the text on one line, for layout (the window draws real glyphs).
  float PreferredWidth() const;
};

// Approximate width of `text` (UTF-8) in canvas pixels: 0.55 x fontSize per character (0.6 bold).
float MeasureTextWidth(const std::string& text, float fontSize, bool bold = false);
// Number of characters (code points) in a UTF-8 text.
int Utf8Length(const std::string& text);

}  // namespace engine
