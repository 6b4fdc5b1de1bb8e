#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The main screen's strip of the ten levels of the current block.
class LevelProgressBar : public engine::Behaviour {
public:
    // Authored.
    std::vector<engine::Ref<engine::Text>> levelNumbers;  // eight labels; places 5 and 10 have none
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Image> unfilled;
    uint32_t oldProgressSprite = 0, newProgressSprite = 0;
    uint32_t oldUnfilledSprite = 0, newUnfilledSprite = 0;
    engine::Ref<engine::GameObject> level3Text;

    void ResetLevelNumbers(int currentLevel);
    void Fill(int currentLevel, float imageFillTime);
};
