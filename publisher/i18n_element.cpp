/*
 * Keeps one text component showing the translation of a key. Waking finds the component, settles
 * the key, writes the translation and registers with the current I18nManager, which calls
 * UpdateText on a change of language. What was written is kept in shown, and comparing it with the
 * component's present text decides whether a later update may write again.
 */
#include "publisher/i18n_element.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/text.h"
#include "publisher/i18n_manager.h"

namespace {

// The search resumes behind the inserted text, so a value that contains its own placeholder is not
// expanded again: "{0}" replaced by "a{0}" ends as "a{0}" instead of looping. An empty from would
// match at every position, hence the early return.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

void I18nElement::Awake() {
    BaseManager::Awake();
    _text = GetComponent<engine::Text>();
    if (!_text) {
        _packageText = GetComponent<engine::TextMesh>();
        usingPackageText = static_cast<bool>(_packageText);
    }
    found = _text || _packageText;
    if (!found) {
        engine::Log::Error("Text component not found for translation");
        return;
    }
    // A key set by code before waking wins over the authored text.
    if (!keyGiven) _key = _text ? _text->GetText() : _packageText->text;
    UpdateText();
    if (I18nManager* manager = I18nManager::Current()) manager->AddElement(*this);
}

void I18nElement::OnDestroyNotQuitting() {
    if (I18nManager* manager = I18nManager::Current()) manager->DelElement(*this);
}

std::string I18nElement::Format(const std::string& key, const std::vector<std::string>& args) {
    std::string s = I18nManager::Translate(key);
    // Places are filled one after another on the same string: "{0} of {1}" with "3" and "10" gives
    // "3 of 10". A value that itself holds "{1}" is therefore filled by the next pass.
    for (size_t i = 0; i < args.size(); ++i)
        ReplaceAll(s, "{" + std::to_string(i) + "}", args[i]);
    return s;
}

std::string I18nElement::Translated() const {
    std::string s = Format(_key, args);
    for (const auto& [placeholder, value] : replacements)
        ReplaceAll(s, placeholder, value);
    return s;
}

std::string I18nElement::Current() const {
    if (const engine::Text* text = _text.Get()) return text->GetText();
    if (const engine::TextMesh* mesh = _packageText.Get()) return mesh->text;
    return {};
}

void I18nElement::Show(std::string s) {
    // Kept before s is moved into the component, since Current is later compared with it.
    shown = s;
    if (engine::Text* text = _text.Get()) {
        text->SetText(std::move(s));
    } else if (engine::TextMesh* mesh = _packageText.Get()) {
        mesh->text = std::move(s);
    }
}

void I18nElement::UpdateText() {
    if (!found) return;
    if (written && Current() != shown) return;  // rewritten by other code since: not ours any more
    written = true;
    Show(Translated());
}

void I18nElement::SetKey(std::string key, std::vector<std::string> values) {
    _key = std::move(key);
    args = std::move(values);
    keyGiven = true;
    // Unlike UpdateText, a new key takes the text back even when other code has rewritten it.
    // Before a component is found, only the key and values are stored, and Awake shows them.
    if (found) {
        written = true;
        Show(Translated());
    }
}

void I18nElement::SetReplacement(std::string placeholder, std::string value) {
    // A known placeholder gets the new value in its old position, so replacements are applied in
    // the order they were first added.
    for (auto& [p, v] : replacements) {
        if (p == placeholder) {
            v = std::move(value);
            UpdateText();
            return;
        }
    }
    replacements.emplace_back(std::move(placeholder), std::move(value));
    UpdateText();
}

I18nElement& I18nElement::Of(engine::Text& text) {
    if (auto* element = text.GetComponent<I18nElement>()) return *element;
    return text.gameObject().AddComponent<I18nElement>();
}

void I18nElement::SetText(engine::Text& text, std::string key, std::vector<std::string> args) {
    I18nElement& element = Of(text);
    // Not created yet (an inactive screen): the text shows it now, the
    // element takes it over when it wakes.
    if (!element.found) text.SetText(Format(key, args));
    element.SetKey(std::move(key), std::move(args));
}
