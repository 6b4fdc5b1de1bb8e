#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;
class Text;

// A one-line text field. A press on it starts editing: typed text goes in at
// the caret, backspace and delete erase, left, right, home and end move the
// caret, and return, escape or a press anywhere else end the editing. While
// it edits, it holds the event system's selection, so keyboard shortcuts
// elsewhere can stand back (KeyboardTaken).
class InputField : public Selectable {
public:
    Ref<Text> textComponent;      // shows the text; laid out from the left or the centre
    Ref<Graphic> placeholder;     // shown while the text is empty
    Ref<RectTransform> caret;     // a thin image inside the text element, moved to the caret
    int characterLimit = 0;       // in characters; 0 for no limit
    float caretBlinkRate = 1.6f;  // blinks per second

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    // Sets the text (cut to the limit) without raising onValueChanged; the caret goes to its end.
    void SetText(std::string value);
    bool isFocused() const { return focused; }
    // Byte index of the caret in the text.
    size_t CaretPosition() const { return caretPosition; }

    void ActivateInputField();
    void DeactivateInputField();

    // A text field of the current world is being edited.
    static bool KeyboardTaken();

    void OnPointerDown(const PointerEventData& data) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Type(const std::string& typed);
    void Insert(std::string_view piece);
    void EraseBefore();
    void EraseAfter();
    void MoveCaret(int direction);
    void Changed();
    void Refresh();

    std::string text;
    size_t caretPosition = 0;
    bool focused = false;
    float blinkTime = 0;
};

}  // namespace engine
