/*
 * Maps a level number to the picture it helps to fill and animates the step that winning the level
 * adds. The list in use is read as consecutive runs of levels, and PlaceOf finds the run and the
 * position within it. Init has to come before GameComplete: it stores the place and draws the
 * state before the win, and GameComplete then plays heading, fill and new percentage one after the
 * other.
 */
#include "meta/next_level_prediction_manager.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "frame/game_config.h"

// FREQUENTBONUS is tested first, so it wins when both flags are set.
const std::vector<PredicitonObject>& NextLevelPredictionManager::ListInUse() const {
    if (GameConfig::FREQUENTBONUS) return otherLevelOrderpredictionObjects;
    if (GameConfig::NEWLEVELORDER) return newLevelOrderpredictionObjects;
    return predictionObjects;
}

// Walks the runs in order, with before counting the levels already used up. With intervals 3, 0
// and 5, level 4 passes the first run, skips the empty entry and gives entry 2, position 1,
// interval 5; level 9 is past the end and has no place.
std::optional<NextLevelPredictionManager::Place> NextLevelPredictionManager::PlaceOf(int level) const {
    const std::vector<PredicitonObject>& list = ListInUse();
    int before = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // An entry that fills no level cannot hold one: it is passed over.
        if (list[i].interval < 1) continue;
        if (before + list[i].interval >= level) {
            if (level <= before) return std::nullopt;  // a level before the first (0 or below)
            return Place{i, level - before, list[i].interval};
        }
        before += list[i].interval;
    }
    return std::nullopt;
}

// Multiplies before dividing, in 64 bits so the product cannot overflow an int: 1 of 3 gives 33, 2
// of 3 gives 66.
int NextLevelPredictionManager::Percentage(int position, int interval) {
    if (interval < 1) return 0;
    return static_cast<int>(100LL * position / interval);
}

std::string NextLevelPredictionManager::PercentageText(int position, int interval) {
    return std::to_string(Percentage(position, interval)) + " %";
}

bool NextLevelPredictionManager::CheckIfThereArePredictions(int level) {
    for (const PredicitonObject& p : ListInUse()) {
        if (p.interval < 1 && !reportedBadInterval) {
            reportedBadInterval = true;
            engine::Log::Warning("NextLevelPredictionManager: an entry with an interval of " +
                                 std::to_string(p.interval) + " fills no level and is passed over");
        }
    }
    return PlaceOf(level).has_value();
}

void NextLevelPredictionManager::Init(int level) {
    currentLevel = level;
    place = PlaceOf(level);
    if (!place) return;
    const PredicitonObject& entry = ListInUse()[place->entry];
    // The share starts one level short, leaving GameComplete something to animate: position 3 of 4
    // starts at 0.5 and ends at 0.75.
    if (fillImage) {
        fillImage->SetSprite(entry.fillSprite);
        fillImage->SetFillAmount(static_cast<float>(place->position - 1) /
                                 static_cast<float>(place->interval));
    }
    if (silhouetteImage) silhouetteImage->SetSprite(entry.silhouetteSprite);
    if (percentageText) percentageText->SetText(PercentageText(place->position - 1, place->interval));
    if (levelComplete) levelComplete->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    if (nextButtonAnimator) nextButtonAnimator->SetEnabled(false);
}

void NextLevelPredictionManager::GameComplete() {
    const float newShare =
        place ? static_cast<float>(place->position) / static_cast<float>(place->interval) : 1.0f;
    const std::string newText = place ? PercentageText(place->position, place->interval) : "100 %";
    engine::Ref<NextLevelPredictionManager> self = this;
    auto showNew = [self, newText]() {
        if (!self) return;
        if (self->percentageText) self->percentageText->SetText(newText);
        if (self->nextButtonAnimator) self->nextButtonAnimator->SetEnabled(true);
    };
    // A missing image or heading passes control straight to the next stage, so the text and the
    // next button still get their turn.
    auto fill = [self, newShare, showNew]() {
        if (!self) return;
        if (self->fillImage) {
            engine::Tweens::Fill(*self->fillImage, newShare, FILL_TIME)->SetUpdate(true)->OnComplete(showNew);
        } else {
            showNew();
        }
    };
    if (levelComplete) {
        engine::Tweens::Scale(levelComplete->transform(), {1, 1, 1}, HEADING_TIME)
            ->SetUpdate(true)
            ->OnComplete(fill);
    } else {
        fill();
    }
}
