/*
 * Answers lookups in the player's language and carries a change of language to the registered
 * texts. The language code is kept by the hub's data manager and the texts by the resources
 * manager; this class joins the two, falling back to "EN" or to the key itself when one of them
 * has no answer. Translated elements enter and leave the list through AddElement and DelElement,
 * and NextLanguages walks it before raising onChange.
 */
#include "publisher/i18n_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/device/system_info.h"
#include "publisher/i18n_element.h"
#include "publisher/i18n_resources_manager.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"

namespace {

// Gives null when there is no hub or the hub has no data manager, so callers must test the result.
QVDataManager* Data(const I18nManager& manager) {
    QVManager* hub = manager.qvManager();
    return hub ? hub->dataManager.Get() : nullptr;
}

// The system's language names and the code each is shown in.
constexpr std::array<std::pair<std::string_view, std::string_view>, 42> SYSTEM_LANGUAGES{{
    {"Afrikaans", "AF"},
    {"Arabic", "AR"},
    {"Basque", "ES"},
    {"Belarusian", "RU"},
    {"Bulgarian", "BG"},
    {"Catalan", "ES"},
    {"Chinese", "ZH"},
    {"ChineseSimplified", "ZH"},
    {"ChineseTraditional", "ZH"},
    {"Czech", "CS"},
    {"Danish", "DA"},
    {"Dutch", "NL"},
    {"English", "EN"},
    {"Estonian", "ET"},
    {"Faroese", "FO"},
    {"Finnish", "FI"},
    {"French", "FR"},
    {"German", "DE"},
    {"Greek", "EL"},
    {"Hebrew", "IW"},
    {"Hungarian", "HU"},
    {"Icelandic", "IS"},
    {"Indonesian", "IN"},
    {"Italian", "IT"},
    {"Japanese", "JA"},
    {"Korean", "KO"},
    {"Latvian", "LV"},
    {"Lithuanian", "LT"},
    {"Norwegian", "NO"},
    {"Polish", "PL"},
    {"Portuguese", "PT"},
    {"Romanian", "RO"},
    {"Russian", "RU"},
    {"SerboCroatian", "SH"},
    {"Slovak", "SK"},
    {"Slovenian", "SL"},
    {"Spanish", "ES"},
    {"Swedish", "SV"},
    {"Thai", "TH"},
    {"Turkish", "TR"},
    {"Ukrainian", "RU"},
    {"Vietnamese", "VI"},
}};

}  // namespace

I18nManager* I18nManager::Current() {
    QVManager* hub = QVManager::instance.Get();
    return hub ? hub->i18nManager.Get() : nullptr;
}

std::string I18nManager::Translate(const std::string& key) {
    const I18nManager* manager = Current();
    return manager ? manager->GetString(key) : key;
}

// Names must match a row exactly, capitals included: "Ukrainian" gives "RU", while "ukrainian"
// matches nothing and gives "EN".
std::string I18nManager::CodeOfSystemLanguage(std::string_view systemLanguage) {
    for (const auto& [name, code] : SYSTEM_LANGUAGES) {
        if (name == systemLanguage) return std::string(code);
    }
    return DEFAULT_LANGUAGE;
}

void I18nManager::Awake() {
    BaseManager::Awake();
    InitLanguage();
}

void I18nManager::InitLanguage() {
    QVDataManager* data = Data(*this);
    // A language that is already stored is kept; the system's language counts only while none is.
    if (!data || data->HasLanguage()) return;
    SetLanguage(CodeOfSystemLanguage(engine::SystemInfo::Get().systemLanguage));
}

std::string I18nManager::GetLanguage() const {
    const QVDataManager* data = Data(*this);
    const std::string stored = data ? data->GetLanguage() : DEFAULT_LANGUAGE;
    I18nResourcesManager* tables = i18NResourcesManager.Get();
    // GetStrings loads the tables on first use, so this works even before the resources manager
    // has woken. The fallback is not stored: with "FO" stored and no such table the answer is
    // "EN", and "FO" takes effect once a table for it is there.
    return tables && tables->GetStrings(stored) ? stored : DEFAULT_LANGUAGE;
}

void I18nManager::SetLanguage(const std::string& code) {
    if (QVDataManager* data = Data(*this)) data->SetLanguage(code);
}

std::vector<std::string> I18nManager::Languages() const {
    I18nResourcesManager* tables = i18NResourcesManager.Get();
    return tables ? tables->Languages() : std::vector<std::string>{};
}

void I18nManager::NextLanguages() {
    const std::vector<std::string> codes = Languages();
    if (codes.empty()) return;  // nothing to step through
    const auto at = std::find(codes.begin(), codes.end(), GetLanguage());
    // With the codes DE, EN, FR and FR current, i is 2 and 3 % 3 leads back to DE. A current
    // language missing from the list gives -1, so the step lands on the first code.
    const long i = at == codes.end() ? -1 : at - codes.begin();
    // Must come before the elements are updated, because their translations look the language up
    // again through GetLanguage.
    SetLanguage(codes[static_cast<size_t>(i + 1) % codes.size()]);
    // Copied: a text updated here may create or remove translated texts.
    const auto elements = _elements;
    for (const auto& ref : elements) {
        // An earlier update in this loop may have destroyed this element, so each reference is
        // tested when its turn comes.
        if (I18nElement* element = ref.Get()) element->UpdateText();
    }
    onChange.Invoke();
}

std::string I18nManager::GetString(const std::string& key) const {
    I18nResourcesManager* tables = i18NResourcesManager.Get();
    if (!tables) return key;
    // A stored code without a table reads as the default language, not as raw keys.
    std::string text = tables->GetString(GetLanguage(), key);
    // An entry with empty text is treated like a missing one and shows its key.
    return text.empty() ? key : text;
}

std::shared_ptr<engine::SpriteAsset> I18nManager::GetCurrentStrite() const {
    I18nResourcesManager* tables = i18NResourcesManager.Get();
    return tables ? tables->GetSprite(GetLanguage()) : nullptr;
}

void I18nManager::AddElement(I18nElement& element) {
    // Clears out references whose element is gone, then the loop below keeps an element from being
    // listed, and so updated, twice.
    std::erase_if(_elements, [](const engine::Ref<I18nElement>& e) { return !e; });
    for (const auto& e : _elements) {
        if (e.Get() == &element) return;
    }
    _elements.emplace_back(&element);
}

void I18nManager::DelElement(I18nElement& element) {
    std::erase_if(_elements, [&](const engine::Ref<I18nElement>& e) { return !e || e.Get() == &element; });
}
