#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resource_cache.h"
#include "publisher/a_resources_manager.h"

// The translation tables: "I18n/<CODE>" holds the game's texts of one
// language (a JSON object of key to text); "I18nBase/<CODE>", when present,
// adds the SDK's own texts the game's table lacks. Languages load in sorted
// order of their codes, so the order the settings panel steps through is fixed.
class I18nResourcesManager : public AResourcesManager {
public:
    static constexpr const char* FOLDER = "I18n";
    static constexpr const char* BASE_FOLDER = "I18nBase/";
    static constexpr const char* SPRITES = "Sprites/I18n/";

    using Table = std::map<std::string, std::string>;
    std::map<std::string, Table> i18ns;

    // The table of code, or null.
    const Table* GetStrings(const std::string& code);
    // The table's text for key, or "" when there is none.
    std::string GetString(const std::string& code, const std::string& key);
    // The flag of code, or null when there is no picture for it.
    std::shared_ptr<engine::SpriteAsset> GetSprite(const std::string& code) const;
    // The loaded codes, in loading order (sorted).
    std::vector<std::string> Languages();

    void Awake() override;

private:
    void EnsureLoaded();
    static bool ReadTable(const engine::TextAsset& asset, Table& into, bool keepExisting);

    bool loaded = false;
};
