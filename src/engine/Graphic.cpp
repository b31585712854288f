/*
 * Gives graphics their rectangle and estimates text width by counting characters instead of
 * measuring glyphs, so layout needs no font.
 */
#include "engine/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

void Graphic::Awake() { EnsureWidget(*this); }

void UiImage::SetNativeSize() {
  Widget* w = widget();
  if (!w || !sprite || !sprite->image) return;
  w->size = {static_cast<float>(sprite->image->width), static_cast<float>(sprite->image->height)};
}

float UiImage::ClampedFillAmount() const { return std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f); }

float Text::PreferredWidth() const { return MeasureTextWidth(text, fontSize, bold); }

int Utf8Length(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;  // count every byte that starts a character
  return n;
}

float MeasureTextWidth(const std::string& text, float fontSize, bool bold) {
  // Multi-line texts are as wide as their longest line.
  float widest = 0;
  size_t start = 0;
  // The <= gives an empty text, or one ending in a newline, a last pass over an empty line. For
  // "ab\ncde" the passes count 2 and 3 characters, then start becomes 7, past size 6. At size 40,
  // not bold, the width is 3 * 40 * 0.55 = 66.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    widest = std::max(widest, static_cast<float>(Utf8Length(text.substr(start, end - start))));
    start = end + 1;
  }
  return widest * fontSize * (bold ? 0.6f : 0.55f);
}

}  // namespace engine
