#include "engine/TextInput.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace engine {

namespace {

// Reads one character at `i` (advancing it); false for a broken sequence (one byte skipped).
bool DecodeUtf8(const std::string& s, size_t& i, char32_t& out) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return false;
  }
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += static_cast<size_t>(extra) + 1;
  out = cp;
  return true;
}

void AppendUtf8(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::string TextInput::Clean(const std::string& text, const std::string& prefix, bool typed) const {
  int room = characterLimit > 0 ? characterLimit - Utf8Length(prefix) : -1;
  std::string out;
  int dropped = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    if (!DecodeUtf8(text, i, cp) || IsControl(cp) || (acceptsCharacter && !acceptsCharacter(cp))) {
      ++dropped;
      continue;
    }
    if (room == 0) break;
    AppendUtf8(out, cp);
    if (room > 0) --room;
  }
  if (dropped > 0 && !typed) Log::Warning("TextInput: dropped " + std::to_string(dropped) + " characters the field does not take");
  return out;
}

void TextInput::SetText(const std::string& text) {
  std::string clean = Clean(text, "", false);
  if (clean == _text) return;
  _text = std::move(clean);
  ShowText();
  onValueChanged.Invoke(_text);
}

void TextInput::SetTextWithoutNotify(const std::string& text) {
  _text = Clean(text, "", false);
  ShowText();
}

void TextInput::ActivateInputField() {
  if (_focused) return;
  _focused = true;
  if (World* w = world()) w->ui().Focus(this);
  ShowText();
}

void TextInput::DeactivateInputField() {
  if (!_focused) return;
  _focused = false;
  if (World* w = world()) w->ui().Unfocus(this);
  ShowText();
  onEndEdit.Invoke(_text);
}

void TextInput::Press() {
  if (!IsInteractable()) return;
  ActivateInputField();
}

void TextInput::TypeText(const std::string& utf8) {
  if (!_focused || utf8.empty()) return;
  std::string added = Clean(utf8, _text, true);
  if (added.empty()) return;
  _text += added;
  ShowText();
  onValueChanged.Invoke(_text);
}

void TextInput::Backspace() {
  if (!_focused || _text.empty()) return;
  size_t end = _text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
  _text.erase(end);
  ShowText();
  onValueChanged.Invoke(_text);
}

void TextInput::OnDisable() { DeactivateInputField(); }

void TextInput::UiStep() {
  if (_focused && !IsInteractable()) DeactivateInputField();
  ShowText();
}

void TextInput::ShowText() {
  if (textComponent) {
    bool caret = false;
    if (_focused && world()) caret = std::fmod(world()->time().unscaledTime(), 1.0) < 0.5;
    textComponent->text = caret ? _text + "|" : _text;
  }
  if (placeholder) placeholder->SetEnabled(_text.empty());
}

}  // namespace engine
