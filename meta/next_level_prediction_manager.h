#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Behaviour;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One next-unlock picture: filled a little more by each of `interval` levels in a row.
struct PredicitonObject {
    uint32_t fillSprite = 0;        // the picture in colour, drawn filled from the bottom
    uint32_t silhouetteSprite = 0;  // drawn behind it
    int interval = 1;               // levels that fill it; an entry below 1 fills nothing
};

// The next-unlock preview of the win panel: how much of the current picture
// the level just won completes, as a fill and a percentage.
class NextLevelPredictionManager : public engine::Behaviour {
public:
    // Authored: the list of the standard level order and those of the two others.
    std::vector<PredicitonObject> predictionObjects;
    std::vector<PredicitonObject> newLevelOrderpredictionObjects;
    std::vector<PredicitonObject> otherLevelOrderpredictionObjects;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Image> silhouetteImage;
    engine::Ref<engine::Text> percentageText;
    engine::Ref<engine::RectTransform> levelComplete;
    engine::Ref<engine::Behaviour> nextButtonAnimator;  // the next button's entry

    int currentLevel = 0;

    static constexpr float HEADING_TIME = 0.3f;
    static constexpr float FILL_TIME = 1.3f;

    // Where a level stands in its picture: the entry, and the level's place in it (1 = first).
    struct Place {
        size_t entry = 0;
        int position = 0;
        int interval = 1;
    };
    // The list the level order in use reads.
    const std::vector<PredicitonObject>& ListInUse() const;
    std::optional<Place> PlaceOf(int level) const;
    // The whole-number percentage of a share position / interval (truncated).
    static int Percentage(int position, int interval);
    static std::string PercentageText(int position, int interval);

    virtual bool CheckIfThereArePredictions(int level);
    virtual void Init(int level);
    virtual void GameComplete();

private:
    std::optional<Place> place;
    bool reportedBadInterval = false;
};
