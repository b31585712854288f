#pragma once
// A one-line text field. A press focuses it; while focused it takes the
// typed text and Backspace, and Return (or a press elsewhere) ends the edit.
// The field never holds control characters or broken UTF-8, and never more
// than characterLimit characters (0: no limit); an optional filter refuses
// further characters (a name field may refuse commas, for instance).

#include <functional>
#include <string>

#include "engine/Graphic.h"
#include "engine/Selectable.h"

namespace engine {

class TextInput : public Selectable {
 public:
  int characterLimit = 0;
  Text* textComponent = nullptr;                   // shows the text (with a caret while focused)
  Text* placeholder = nullptr;                     // shown while the text is empty
  std::function<bool(char32_t)> acceptsCharacter;  // null: every printable character
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  // Typed text the field did not take in full (a refused character, past the
  // limit), with the text as it was typed.
  UiEvent<const std::string&> onRefused;

  const std::string& text() const { return _text; }
  // Cleaned as typed text is (limit, filter); notifies when the text changes.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  // Ends the edit (notifies onEndEdit) when focused.
  void DeactivateInputField();

  void Press() override;  // focuses

  // Keyboard input while focused (Ui feeds these from Input).
  void TypeText(const std::string& utf8);
  void Backspace();

  void OnDisable() override;

 protected:
  void UiStep() override;

 private:
  std::string Clean(const std::string& text, const std::string& prefix, bool typed) const;
  void ShowText();
  std::string _text;
  bool _focused = false;
};

}  // namespace engine
