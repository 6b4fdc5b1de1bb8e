#pragma once

#include <string>

// The run's state that must survive scene loads; lost when the application ends.
class SceneInformation {
public:
    static inline int levelToLoad = -1;
    static inline bool retryLevel = false;
    static inline std::string retryLevelName = "-1";
    static inline int levelLostCount = 0;
    static inline std::string savedBoost = "None";
    static inline int boostedLevelCount = 0;

    static void Reset() {
        levelToLoad = -1;
        retryLevel = false;
        retryLevelName = "-1";
        levelLostCount = 0;
        savedBoost = "None";
        boostedLevelCount = 0;
    }
};
