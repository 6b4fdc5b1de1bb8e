/*
 * Keeps one table that ties the name of each variant switch to the address of its static bool and
 * its default. Lookup, setting, parsing and reset all work through this table, so a switch left
 * out of it can't be reached by name or reset. The entries are const, but the bools they point at
 * are not. ParseSetting changes no switch: it returns the entry and the wanted value, and the
 * caller applies them.
 */
#include "frame/game_config.h"

namespace {

// Every variant switch with its start-of-run value, in the order of the class.
// perLevel: each level's game manager writes it again when the level starts.
const GameConfig::Switch SWITCHES[] = {
    {"CPITESTING", &GameConfig::CPITESTING, false, true},
    {"USERIGGEDMESH", &GameConfig::USERIGGEDMESH, false, true},
    {"USERIGGEDMESHONROPE", &GameConfig::USERIGGEDMESHONROPE, false, true},
    {"USERIGGEDMESHONLAND", &GameConfig::USERIGGEDMESHONLAND, false, true},
    {"RANKEDPEOPLE", &GameConfig::RANKEDPEOPLE, false, false},
    {"ZROTATION", &GameConfig::ZROTATION, false, false},
    {"SETPLAYERPOSITIONSIDESORIGIN", &GameConfig::SETPLAYERPOSITIONSIDESORIGIN, false, true},
    {"LIMITEDROPE", &GameConfig::LIMITEDROPE, true, false},
    {"ITEMSHOP", &GameConfig::ITEMSHOP, true, false},
    {"DIAMONDBOOSTER", &GameConfig::DIAMONDBOOSTER, true, false},
    {"NEWBETTERFPS", &GameConfig::NEWBETTERFPS, false, false},
    {"MARCHFIREVERSION", &GameConfig::MARCHFIREVERSION, false, false},
    {"MARCHFIRELEVEL", &GameConfig::MARCHFIRELEVEL, false, true},
    {"UNIFORMARMY", &GameConfig::UNIFORMARMY, false, false},
    {"MOREINTERCALLS", &GameConfig::MOREINTERCALLS, true, false},
    {"LEVELENDPREDICTION", &GameConfig::LEVELENDPREDICTION, true, true},
    {"SHOWMULTIPLIEDAMOUNT", &GameConfig::SHOWMULTIPLIEDAMOUNT, false, false},
    {"TIKTOKVERSION", &GameConfig::TIKTOKVERSION, false, false},
    {"FREQUENTBONUS", &GameConfig::FREQUENTBONUS, false, false},
    {"NEWLEVELORDER", &GameConfig::NEWLEVELORDER, false, false},
    {"GIANTMARCHFIREVERSION", &GameConfig::GIANTMARCHFIREVERSION, true, false},
    {"INFINITEPEOPLEWITHOUTFOG", &GameConfig::INFINITEPEOPLEWITHOUTFOG, false, false},
    {"MULTIPLIERGAMEFEEL", &GameConfig::MULTIPLIERGAMEFEEL, false, false},
};

}  // namespace

std::span<const GameConfig::Switch> GameConfig::Switches() {
    return SWITCHES;
}

// The match is exact, including case. The entry lives in a static table, so the pointer stays
// valid for the whole run.
const GameConfig::Switch* GameConfig::FindSwitch(std::string_view name) {
    for (const Switch& s : SWITCHES) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

bool GameConfig::SetSwitch(std::string_view name, bool value) {
    const Switch* s = FindSwitch(name);
    if (!s) return false;
    *s->value = value;
    return true;
}

// "ITEMSHOP=off" gives the ITEMSHOP entry with value false; "ITEMSHOP=1" and "ITEMSHOP=" give
// null. The value is written even when the result is null, so callers must test the pointer before
// using it.
const GameConfig::Switch* GameConfig::ParseSetting(std::string_view text, bool& value) {
    const size_t eq = text.find('=');
    // Without an equals sign eq is npos, and substr then takes the whole text as the name.
    const std::string_view name = text.substr(0, eq);
    value = true;
    if (eq != std::string_view::npos) {
        const std::string_view setting = text.substr(eq + 1);
        if (setting == "off") {
            value = false;
        } else if (setting != "on") {
            return nullptr;
        }
    }
    return FindSwitch(name);
}

// Writes the defaults from the table, not the initialisers in the class, so a changed default has
// to be changed in both places. Switches marked perLevel are reset like the others.
void GameConfig::ResetDefaults() {
    for (const Switch& s : SWITCHES)
        *s.value = s.defaultValue;
}
