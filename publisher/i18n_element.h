#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "publisher/base_manager.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

// A screen or world text shown in the player's language. Its authored text
// is the translation key; code that writes a text sets the key (with the
// values of its "{0}", "{1}", ... places) through SetText, so the text
// follows a change of language too. A text that code has rewritten directly
// since the element last wrote it (a count, a name) belongs to that code: a
// change of language leaves it as it is.
class I18nElement : public BaseManager {
public:
    std::string _key;
    bool usingPackageText = false;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::TextMesh> _packageText;

    void UpdateText();
    // The key and the values of its numbered places; shown at once.
    void SetKey(std::string key, std::vector<std::string> args = {});
    // A placeholder of the translation (such as "[GAME]") and what replaces it.
    void SetReplacement(std::string placeholder, std::string value);
    const std::vector<std::string>& Args() const { return args; }

    // The element of text's object, added when it has none.
    static I18nElement& Of(engine::Text& text);
    // Shows key's translation, its places filled with args, in text.
    static void SetText(engine::Text& text, std::string key, std::vector<std::string> args = {});
    // key's translation with its numbered places filled.
    static std::string Format(const std::string& key, const std::vector<std::string>& args);

    void Awake() override;
    void OnDestroyNotQuitting() override;

private:
    void Show(std::string s);
    std::string Translated() const;
    std::string Current() const;

    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> replacements;
    std::string shown;      // what this element last wrote
    bool keyGiven = false;  // the key came from code, not from the authored text
    bool found = false;     // a text component was found at creation
    bool written = false;   // this element has written the text at least once
};
