/*
 * Loads the translation tables once, on waking or at the first lookup, whichever comes first, and
 * answers lookups by language code and key. Each language starts from the game's own table, and
 * the base table then fills in the keys it lacks.
 */
#include "publisher/i18n_resources_manager.h"

#include "engine/core/log.h"
#include "engine/resources/json_text.h"

void I18nResourcesManager::Awake() {
    AResourcesManager::Awake();
    EnsureLoaded();
}

void I18nResourcesManager::EnsureLoaded() {
    if (loaded) return;
    // Set before the loading, so a folder without usable tables is not read again and its warning
    // appears once.
    loaded = true;
    for (const auto& [code, asset] : LoadDictionary<engine::TextAsset>(FOLDER)) {
        Table table;
        // A game table that cannot be read drops its language entirely, even if a base table
        // exists. A bad base table only leaves the game's texts without additions.
        if (!ReadTable(*asset, table, false)) continue;
        if (auto base = Load<engine::TextAsset>(BASE_FOLDER + code)) ReadTable(*base, table, true);
        i18ns[code] = std::move(table);
    }
    if (i18ns.empty()) engine::Log::Warning("[I18n] no translation table in the folder I18n: keys are shown");
}

bool I18nResourcesManager::ReadTable(const engine::TextAsset& asset, Table& into, bool keepExisting) {
    std::string error;
    auto json = engine::ParseJsonText(asset.text, &error);
    if (!json || !json->is_object()) {
        engine::Log::Error("[I18n] the table " + asset.name + " is not a JSON object" +
                           (error.empty() ? std::string() : " (" + error + ")") + "; it is left out");
        return false;
    }
    for (const auto& [key, value] : json->items()) {
        if (!value.is_string()) {
            engine::Log::Warning("[I18n] " + asset.name + ": the entry \"" + key +
                                 "\" is not a text; left out");
            continue;
        }
        // With the game's PLAY = "Go" and a base table of PLAY = "Play" and QUIT = "Quit", the
        // result holds "Go" and "Quit".
        if (keepExisting && into.count(key)) continue;
        into[key] = value.get<std::string>();
    }
    return true;
}

const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(const std::string& code) {
    EnsureLoaded();
    auto it = i18ns.find(code);
    // The pointer leads into the map itself and stays valid while that entry exists, since
    // std::map does not move its entries.
    return it == i18ns.end() ? nullptr : &it->second;
}

std::string I18nResourcesManager::GetString(const std::string& code, const std::string& key) {
    const Table* table = GetStrings(code);
    if (!table) return "";
    auto it = table->find(key);
    return it == table->end() ? "" : it->second;
}

std::shared_ptr<engine::SpriteAsset> I18nResourcesManager::GetSprite(const std::string& code) const {
    return Load<engine::SpriteAsset>(SPRITES + code);
}

std::vector<std::string> I18nResourcesManager::Languages() {
    EnsureLoaded();
    std::vector<std::string> codes;
    for (const auto& entry : i18ns)
        codes.push_back(entry.first);
    return codes;
}
