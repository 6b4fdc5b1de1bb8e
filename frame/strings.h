#pragma once

// Names of the game's keys in the key-value store, and the map-template level scene.
struct Strings {
    static constexpr const char* LEVEL = "level";
    static constexpr const char* VALUESSET = "valuesSet";
    static constexpr const char* GAMELEVELNAME = "gameLevel";
    static constexpr const char* DIAMONDS = "diamonds";
    static constexpr const char* USEVIBRATIONSBOOLEAN = "isUsingVibrations";
    static constexpr const char* TOTALNUMBEROFSKINSBOUGHTWITHDIAMONDS = "skinsBoughtWithDiamonds";
};
