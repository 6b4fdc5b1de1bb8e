/*
 * Draws progress within blocks of ten levels: ResetLevelNumbers sets the look and labels, and Fill
 * animates one tenth of the bar.
 */
#include "frame/level_progress_bar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "frame/game_config.h"
#include "frame/stored_values.h"

void LevelProgressBar::ResetLevelNumbers(int level) {
    level = engine::Mathf::ClampInt(level, 1, StoredValues::MAX_LEVEL);
    const bool newLook = level <= 29 && GameConfig::FREQUENTBONUS;
    if (progress) progress->SetSprite(newLook ? newProgressSprite : oldProgressSprite);
    if (unfilled) unfilled->SetSprite(newLook ? newUnfilledSprite : oldUnfilledSprite);
    if (level3Text) level3Text->SetActive(!newLook);
    // Level 20 gives 19 / 10 = 1 and so block 10, with labels 11 to 14 and 16 to 19; the fifth and
    // tenth places have no label here.
    const int block = ((level - 1) / 10) * 10;
    static constexpr int OFFSETS[] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (size_t i = 0; i < levelNumbers.size() && i < 8; ++i) {
        if (levelNumbers[i]) levelNumbers[i]->SetText(std::to_string(block + OFFSETS[i]));
    }
}

void LevelProgressBar::Fill(int level, float imageFillTime) {
    if (!progress) return;
    // Below level 1 (the win panel asks for the stored level minus one) it fills as level 1.
    const int r = (engine::Mathf::ClampInt(level, 1, StoredValues::MAX_LEVEL) - 1) % 10;
    // An earlier tween still running would go on changing the fill amount set below. Level 10 then
    // fills from 0.9 to 1.0, and level 11 starts again from 0.
    engine::TweenManager::Get().KillTarget(progress.Get());
    progress->SetFillAmount(r / 10.0f);
    engine::Tweens::Fill(*progress, (r + 1) / 10.0f, imageFillTime);
}
