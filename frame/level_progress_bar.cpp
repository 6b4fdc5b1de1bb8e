#include "frame/level_progress_bar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "frame/game_config.h"

void LevelProgressBar::ResetLevelNumbers(int level) {
    const bool newLook = level <= 29 && GameConfig::FREQUENTBONUS;
    if (progress) progress->SetSprite(newLook ? newProgressSprite : oldProgressSprite);
    if (unfilled) unfilled->SetSprite(newLook ? newUnfilledSprite : oldUnfilledSprite);
    if (level3Text) level3Text->SetActive(!newLook);
    const int block = ((level - 1) / 10) * 10;
    static constexpr int OFFSETS[] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (size_t i = 0; i < levelNumbers.size() && i < 8; ++i) {
        if (levelNumbers[i]) levelNumbers[i]->SetText(std::to_string(block + OFFSETS[i]));
    }
}

void LevelProgressBar::Fill(int level, float imageFillTime) {
    if (!progress) return;
    const int r = (level - 1) % 10;  // a remainder with the sign of level - 1
    engine::TweenManager::Get().KillTarget(progress.Get());
    progress->SetFillAmount(r / 10.0f);
    engine::Tweens::Fill(*progress, (r + 1) / 10.0f, imageFillTime);
}
