#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

class IntervalTimer;
class LevelProgressBar;
namespace engine {
class Text;
}

// Decides which scene holds the next level, loads it, and offers the moves
// between levels; also owns the progress strip and the level-complete panel.
class MySceneManager : public engine::Behaviour {
public:
    static engine::Ref<MySceneManager> Instance;

    // Authored.
    int oldMaxNumberLevels = 1;
    std::vector<int> tutorialLevels;
    bool LoadFromMap = false;
    engine::Ref<LevelProgressBar> progressBarOnMainPanel;
    engine::Ref<LevelProgressBar> progressBarOnWinPanel;
    engine::Ref<IntervalTimer> intervalTimer;
    engine::Ref<engine::Transform> nextBtn;
    engine::Ref<engine::Text> levelEndText;

    bool haveTransitions = false;  // copied from the game controller

    // What the level order asks of the game controller, which follows both:
    // a level scene has loaded and is the active scene; the stored level is to
    // be played in place.
    engine::Event<> levelLoaded;
    engine::Event<> playStoredLevel;

    void Init();
    void LoadLevel();
    // The scene LoadLevel would load now (draws from the pools beyond the last numbered level).
    std::string ChooseSceneName();

    void NextScene();
    void SkipLevel();
    void RestartGame();
    void OpenCorrectScene();
    void OpenShopScene();
    void UnlockLevel();
    // Plays the stored level: in place, or by reloading the main scene when
    // levels come with transitions.
    void PlayStoredLevel();

    void LevelLostCounterIncrease();
    int GetLevelLostCount() const;
    void ResetLevelLostCounter();

    void FillProgressBar(int level);
    void IncreaseProgressBar();
    void StartProgressBar();
    void ShowNextButton();

    int MaxNumberLevels() const { return maxNumberLevels; }
    const std::vector<int>& BasicMaps() const { return basicMaps; }
    const std::vector<int>& DiamondMaps() const { return diamondMaps; }
    const std::vector<int>& BossMaps() const { return bossMaps; }

protected:
    void Awake() override;

private:
    void BuildPools();
    int RandomLevel();
    engine::Coroutine LoadSceneAdditively(std::string name);
    engine::Coroutine GoToScene(std::string name);

    const int frequentBonusMaxNumberLevels = 30;
    const int newLevelOrderMaxNumberLevels = 20;
    const int basicMapStartNumber = 5;
    const float startProgressInTime = 0.3f;
    const float imageFillTime = 0.5f;
    int maxNumberLevels = 1;
    std::vector<int> basicMaps, diamondMaps, bossMaps;
    engine::Ref<LevelProgressBar> progressBar;
};
