/*
 * Types into a text field through the input system and checks the text, the caret, the focus and
 * the callbacks. The fixture builds a field with a label and a caret and records two things: when
 * the field asks for text input to be switched on or off, and what it reports when an edit ends.
 * Tests tap the field first, since typing reaches it only while it has the focus. Text is either
 * pushed just before a frame or fed by a polling system at the start of one.
 */
#include <deque>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

// Stands in for the window: hands the input system one piece of typed text
// per frame from its own frame start, as a window's event poll does.
class TypingPoll : public EngineSystem {
public:
    std::deque<std::string> pieces;
    void BeginFrame() override {
        // front() on an empty deque is undefined, so frames with nothing to type must leave here.
        if (pieces.empty()) return;
        InputSystem::Get()->PushText(pieces.front());
        pieces.pop_front();
    }
};

class TextField : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        poll = &h.world.AddSystem<TypingPoll>();
        input = &h.world.AddSystem<InputSystem>();
        input->textInputHandler = [this](bool on) { textInput.push_back(on); };
        Image& box = MakeImage("Field", {100, 100}, {900, 200});
        field = &box.gameObject().AddComponent<InputField>();
        // Low enough for a test to run into the limit with one short string.
        field->characterLimit = 8;
        GameObject& label = MakeRect("Text", {20, 0}, {780, 100}, &box.transform());
        Text& text = label.AddComponent<Text>();
        text.alignment = TextAnchor::MiddleLeft;
        field->textComponent = &text;
        GameObject& caret = h.world.CreateGameObject("Caret", &label.transform());
        // Anchored to the label's left edge, where left-aligned text begins, so the caret's x
        // offset can be compared directly with the width of the text before it.
        caret.AddComponent<RectTransform>().SetAnchorPoint({0, 0.5f}, {0, 0}, {4, 40});
        caret.AddComponent<Image>();
        field->caret = caret.GetComponent<RectTransform>();
        field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
        h.Frames(1);
    }

    void Type(const std::string& s) {
        input->PushText(s);
        h.Frames(1);
    }
    // Down and up go into separate frames, so two calls with the same key are two distinct
    // presses.
    void Key(KeyCode k) {
        input->PushKey({k, true});
        h.Frames(1);
        input->PushKey({k, false});
        h.Frames(1);
    }

    TypingPoll* poll = nullptr;
    InputSystem* input = nullptr;
    InputField* field = nullptr;
    std::vector<bool> textInput;
    std::vector<std::string> ended;
};

TEST_F(TextField, TypesErasesAndMovesAtTheCaretUpToItsLimit) {
    Tap({300, 150});
    h.Frames(1);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(InputField::KeyboardTaken());
    EXPECT_EQ(textInput, std::vector<bool>{true});

    Type("ab");
    Type("c\xc3\xa9");  // a two-byte letter
    EXPECT_EQ(field->GetText(), "abc\xc3\xa9");
    Type("\b");
    EXPECT_EQ(field->GetText(), "abc") << "an erase takes the whole letter";
    // From "abc": x is added and erased, y is added and erased, the next erase takes the c, and z
    // gives "abz".
    Type("x\by\b\bz");  // erases keep their place among the letters typed in one frame
    EXPECT_EQ(field->GetText(), "abz");
    // Two steps left from the end of "abz" put the caret after the a, so X goes between a and b.
    Key(KeyCode::Left);
    Key(KeyCode::Left);
    Type("X");
    EXPECT_EQ(field->GetText(), "aXbz");
    Key(KeyCode::Home);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->GetText(), "Xbz");
    Key(KeyCode::End);
    // "Xbz" leaves room for five of the eight digits; the rest are dropped and the text is not cut
    // elsewhere.
    Type("\t12345678");  // a tab has no place in one line, and the field holds 8
    EXPECT_EQ(field->GetText(), "Xbz12345");
    EXPECT_EQ(field->CaretPosition(), field->GetText().size());

    // The caret stands after the text.
    Text& label = *field->textComponent;
    const float after = label.WidthOf(field->GetText());
    EXPECT_NEAR(field->caret->GetAnchoredPosition().x, after, 0.01f);
    EXPECT_GT(after, 0);

    Type("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(InputField::KeyboardTaken());
    EXPECT_EQ(ended, std::vector<std::string>{"Xbz12345"});
    // One switch on and one off for the whole edit, however many frames and keys lay between.
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
    Type("more");
    EXPECT_EQ(field->GetText(), "Xbz12345") << "typing after the end goes nowhere";
    EXPECT_FALSE(field->caret->gameObject().ActiveSelf());
}

TEST_F(TextField, TextFromEveryFramesPollArrivesAndAPressElsewhereEndsTheEdit) {
    Tap({300, 150});
    h.Frames(1);
    for (const char* piece : {"h", "e", "l", "l", "o"})
        poll->pieces.push_back(piece);
    // Five pieces need five frames at one per frame; the sixth is a spare.
    h.Frames(6);
    EXPECT_EQ(field->GetText(), "hello");

    // y 1000 is far above the field, which ends at 200. Losing the focus this way reports the text
    // just as a newline does, and also clears the selection.
    Tap({500, 1000});
    h.Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"hello"});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace ui_testing
