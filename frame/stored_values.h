#pragma once

// The game's own values in the key-value store are outside input: a file may
// hold anything an int can. These are the ranges play can use.
struct StoredValues {
    static constexpr int MAX_LEVEL = 1000000;
    static constexpr int MAX_DIAMONDS = 1000000000;
    static constexpr int MAX_PAID_UNLOCKS = 1000000;

    // Brings "level" (1 to MAX_LEVEL), "diamonds" (0 to MAX_DIAMONDS) and the
    // shop's count of unlocks paid with diamonds (0 to MAX_PAID_UNLOCKS) into
    // range and writes them back, each with a log line naming the key and both
    // values. Called once at start, before anything reads them.
    static void Repair();
};
