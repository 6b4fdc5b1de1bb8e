#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/resources/resource_cache.h"
#include "publisher/base_manager.h"

class I18nResourcesManager;
class I18nElement;

// The SDK's translations: the player's language (first taken from the
// system's), the texts of the loaded tables, and stepping to the next
// language, which updates every live translated text at once.
class I18nManager : public BaseManager {
public:
    static constexpr const char* DEFAULT_LANGUAGE = "EN";

    // Authored: the loaded tables.
    engine::Ref<I18nResourcesManager> i18NResourcesManager;
    // Raised after NextLanguages changed the language.
    engine::Event<> onChange;

    // The stored language when a table for it is loaded, else "EN".
    std::string GetLanguage() const;
    // Stores the code; nothing else.
    void SetLanguage(const std::string& code);
    void NextLanguages();
    // key's text in the current language; the key itself when that table lacks it.
    std::string GetString(const std::string& key) const;
    std::shared_ptr<engine::SpriteAsset> GetCurrentStrite() const;
    std::vector<std::string> Languages() const;

    void AddElement(I18nElement& element);
    void DelElement(I18nElement& element);
    size_t ElementCount() const { return _elements.size(); }

    // The code of a system language name ("French" gives "FR"); "EN" for any other.
    static std::string CodeOfSystemLanguage(std::string_view systemLanguage);
    // The running hub's manager, or null.
    static I18nManager* Current();
    // key through the current manager, or key itself without one.
    static std::string Translate(const std::string& key);

    void Awake() override;

private:
    void InitLanguage();

    std::vector<engine::Ref<I18nElement>> _elements;
};
