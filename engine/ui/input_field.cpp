/*
 * Edits one line of UTF-8 text held as a byte string, with the caret kept as a byte index. Each
 * frame Update checks that this object still holds the event system's selection, then passes typed
 * text and editing keys to the private methods. Insertions and erasures end in Changed, which
 * refreshes the label, placeholder and caret before raising onValueChanged, while SetText only
 * refreshes. Every way of ending an edit goes through DeactivateInputField, which raises
 * onEndEdit.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character. Stepping over them keeps the caret and
// every cut on a character boundary.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t CountCharacters(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) {
        if (!IsContinuation(c)) ++n;
    }
    return n;
}

}  // namespace

// Being selected is not enough: the selected field must also be in editing mode.
bool InputField::KeyboardTaken() {
    EventSystem* events = EventSystem::Current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->focused;
}

void InputField::SetText(std::string value) {
    if (characterLimit > 0) {
        size_t n = 0, i = 0;
        for (; i < value.size(); ++i) {
            // The count rises only on lead bytes, so the loop stops at the first byte of the
            // character past the limit. With a limit of 3, "aébc" stops at byte 4 and keeps "aéb".
            if (!IsContinuation(static_cast<unsigned char>(value[i])) &&
                n++ == static_cast<size_t>(characterLimit))
                break;
        }
        value.resize(i);
    }
    text = std::move(value);
    caretPosition = text.size();
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
    // A press on a field already being edited skips this block, so its caret stays put and text
    // input is not started twice.
    if (!focused) {
        focused = true;
        caretPosition = text.size();
        if (InputSystem* input = InputSystem::Get()) input->StartTextInput();
    }
    blinkTime = 0;
    Refresh();
}

// The guard makes repeated calls harmless, so onEndEdit is raised once for each edit.
void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    EventSystem* events = EventSystem::Current();
    // When a press elsewhere ended the edit, the selection already belongs to another object and
    // must not be cleared.
    if (events && events->currentSelectedGameObject() == &gameObject())
        events->SetSelectedGameObject(nullptr);
    if (InputSystem* input = InputSystem::Get()) input->StopTextInput();
    Refresh();
    // Raised last, so listeners find the field already out of editing mode.
    onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::Start() {
    Refresh();
}

void InputField::Update() {
    if (focused) {
        EventSystem* events = EventSystem::Current();
        if (!events || events->currentSelectedGameObject() != &gameObject()) {
            DeactivateInputField();  // a press elsewhere took the selection
        } else {
            if (const std::string& typed = Input::inputString(); !typed.empty()) Type(typed);
            // Checked again because a newline in the typed text may have ended the edit inside
            // Type.
            if (focused) {
                if (Input::GetKeyDown(KeyCode::Delete)) EraseAfter();
                if (Input::GetKeyDown(KeyCode::Left)) MoveCaret(-1);
                if (Input::GetKeyDown(KeyCode::Right)) MoveCaret(1);
                if (Input::GetKeyDown(KeyCode::Home)) caretPosition = 0;
                if (Input::GetKeyDown(KeyCode::End)) caretPosition = text.size();
                if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape))
                    DeactivateInputField();
            }
        }
    }
    // Unscaled time keeps the caret blinking when game time is slowed or stopped.
    blinkTime += Time::UnscaledDeltaTime();
    Refresh();
}

// A field disabled in mid-edit still releases text input and raises onEndEdit.
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// Splits the input into printable runs and applies control characters between them in order: "ab",
// backspace, "c" leaves "ac". Bytes from 0x80 up count as printable, so multi-byte characters stay
// whole.
void InputField::Type(const std::string& typed) {
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        if (end > runStart) Insert(std::string_view(typed).substr(runStart, end - runStart));
    };
    for (size_t i = 0; i < typed.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c >= 0x20 && c != 0x7f) continue;
        // The run before a control character goes in first, so a backspace can erase a character
        // typed in the same batch.
        flush(i);
        runStart = i + 1;
        if (c == '\b') EraseBefore();
        if (c == '\n' || c == '\r') {
            DeactivateInputField();
            // Anything typed after the line break is dropped.
            return;
        }
        // Other control characters (a tab) have no place in a one-line field.
    }
    flush(typed.size());
}

void InputField::Insert(std::string_view piece) {
    if (characterLimit > 0) {
        // The min stops the unsigned subtraction from wrapping when the text is already longer
        // than the limit; the room is then 0.
        const size_t room =
            static_cast<size_t>(characterLimit) - std::min(CountCharacters(text), size_t(characterLimit));
        size_t end = 0, n = 0;
        // Takes whole characters while there is room. With room for 2, "éxy" is cut to "éx", which
        // is 3 bytes, and the caret later advances by those 3.
        while (end < piece.size()) {
            size_t next = end + 1;
            while (next < piece.size() && IsContinuation(static_cast<unsigned char>(piece[next])))
                ++next;
            if (n == room) break;
            ++n;
            end = next;
        }
        piece = piece.substr(0, end);
    }
    if (piece.empty()) return;
    text.insert(caretPosition, piece);
    caretPosition += piece.size();
    Changed();
}

void InputField::EraseBefore() {
    if (caretPosition == 0) return;
    // Walks back to the lead byte. With the caret at 2, just after a two-byte "é", start goes from
    // 1 to 0 and both bytes are erased.
    size_t start = caretPosition - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    text.erase(start, caretPosition - start);
    caretPosition = start;
    Changed();
}

// The caret index stays the same, since the following text slides up to it.
void InputField::EraseAfter() {
    if (caretPosition >= text.size()) return;
    size_t end = caretPosition + 1;
    while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end])))
        ++end;
    text.erase(caretPosition, end - caretPosition);
    Changed();
}

void InputField::MoveCaret(int direction) {
    if (direction < 0 && caretPosition > 0) {
        --caretPosition;
        while (caretPosition > 0 && IsContinuation(static_cast<unsigned char>(text[caretPosition])))
            --caretPosition;
    } else if (direction > 0 && caretPosition < text.size()) {
        ++caretPosition;
        while (caretPosition < text.size() && IsContinuation(static_cast<unsigned char>(text[caretPosition])))
            ++caretPosition;
    }
    // Restarting the blink shows the caret at once after a key press, even when it could not move.
    blinkTime = 0;
}

void InputField::Changed() {
    blinkTime = 0;
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::Refresh() {
    Text* label = textComponent.Get();
    if (label && label->text != text) label->text = text;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
    RectTransform* caretRect = caret.Get();
    if (!caretRect) return;
    // Lit for the first half of each cycle: at 1.6 blinks per second, about 0.31 s on and 0.31 s
    // off. A rate of zero or less keeps it lit.
    const bool blinkOn = caretBlinkRate <= 0 || std::fmod(blinkTime * caretBlinkRate, 1.0f) < 0.5f;
    const bool show = focused && blinkOn && label;
    if (caretRect->gameObject().ActiveSelf() != show) caretRect->gameObject().SetActive(show);
    if (!show) return;
    // The caret sits in the text element, anchored at its left edge.
    float x = label->WidthOf(std::string_view(text).substr(0, caretPosition));
    // Relies on the alignment values running in rows of three: remainder 0 is left, 1 centre and 2
    // right.
    const int column = static_cast<int>(label->alignment) % 3;
    if (column != 0) {
        UIAffine toScreen;
        UIRect rect;
        if (auto* textRect = label->GetComponent<RectTransform>();
            textRect && textRect->GetScreenPlacement(toScreen, rect)) {
            // Width left over beside the text. In a 200-wide element, text 80 wide leaves 120, so
            // the caret shifts by 60 when centred and 120 when right-aligned.
            const float spare = (rect.max.x - rect.min.x) - label->WidthOf(text);
            x += column == 1 ? spare * 0.5f : spare;
        }
    }
    caretRect->SetAnchoredPosition({x, caretRect->GetAnchoredPosition().y});
}

}  // namespace engine
