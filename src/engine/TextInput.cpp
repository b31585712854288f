/*
 * Edits one line of text: typed text and text set from code both pass through Clean before they
 * reach _text, and ShowText then updates the widgets before listeners are told. Typing and
 * Backspace need focus, and DeactivateInputField ends the edit.
 */
#include "engine/TextInput.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/Utf8.h"
#include "engine/World.h"

namespace engine {

std::string TextInput::Clean(const std::string& text, const std::string& prefix, bool typed) const {
  // With a limit of 10 and a prefix of 7 characters, 3 more fit; -1 stands for no limit.
  int room = characterLimit > 0 ? std::max(0, characterLimit - Utf8Length(prefix)) : -1;
  SanitizedUtf8 clean = SanitizeUtf8(text, {.dropControls = true, .accepts = acceptsCharacter, .maxCharacters = room});
  if (clean.dropped > 0 && !typed)
    Log::Warning("TextInput: dropped " + std::to_string(clean.dropped) + " characters the field does not take");
  return std::move(clean.text);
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
  // Cleared before the callbacks, so a listener that deactivates the field again returns at once.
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
  // The listener gets the whole input, even when part of it is accepted and added below.
  if (added.size() < utf8.size()) onRefused.Invoke(utf8);
  if (added.empty()) return;
  _text += added;
  ShowText();
  onValueChanged.Invoke(_text);
}

void TextInput::Backspace() {
  if (!_focused || _text.empty()) return;
  // Steps back over UTF-8 continuation bytes, so a two-byte é goes in one press.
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
    // Unscaled time keeps the caret blinking at time scale 0, shown for half of each second.
    if (_focused && world()) caret = std::fmod(world()->time().unscaledTime(), 1.0) < 0.5;
    textComponent->text = caret ? _text + "|" : _text;
  }
  if (placeholder) placeholder->SetEnabled(_text.empty());
}

}  // namespace engine
