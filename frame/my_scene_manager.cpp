/*
 * Turns the stored level number into a scene name and loads that scene. LoadLevel asks
 * ChooseSceneName for the name: numbered scenes up to maxNumberLevels, then either the scene being
 * retried or a draw from the pools that BuildPools filled. The load coroutines make the scene
 * active and then raise levelLoaded. Moves between levels pass their next step to an advertisement
 * as a callback and end in PlayStoredLevel. Init must run first, since it picks the progress bar,
 * reads the stored level and builds the pools.
 */
#include "frame/my_scene_manager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "frame/game_config.h"
#include "frame/interval_timer.h"
#include "frame/level_progress_bar.h"
#include "frame/scene_information.h"
#include "frame/stored_values.h"
#include "frame/strings.h"
#include "frame/ui_animation.h"
#include "publisher/ads_manager.h"
#include "publisher/i18n_element.h"
#include "publisher/qv_manager.h"

engine::Ref<MySceneManager> MySceneManager::Instance;

namespace {

// Succeeds only if the whole text is a number: "12" gives 12, "d7" fails at its first character.
// "12a" also fails but has already written 12 to out, so use out only after a true result.
bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Null when there is no hub or the hub has no ads manager, so callers test the result before use.
AdsManager* HubAds() {
    if (!QVManager::instance) return nullptr;
    return QVManager::instance->adsManager.Get();
}

// Runs `then` after an interstitial, or at once without the SDK hub.
void AfterInterstitial(std::function<void()> then) {
    if (AdsManager* ads = HubAds()) {
        ads->ShowInterstitial(std::move(then), -1, false);
    } else {
        then();
    }
}

}  // namespace

void MySceneManager::Awake() {
    if (!Instance) Instance = this;
}

// Needed before LoadLevel: until it has run, the pools are empty, maxNumberLevels is 1 and
// FillProgressBar has no bar to fill.
void MySceneManager::Init() {
    if (progressBarOnMainPanel) progressBarOnMainPanel->gameObject().SetActive(true);
    if (progressBarOnWinPanel) progressBarOnWinPanel->gameObject().SetActive(false);
    progressBar = progressBarOnMainPanel;
    SceneInformation::levelToLoad = engine::PlayerPrefs::GetInt(Strings::LEVEL);
    BuildPools();
}

// Sorts the levels into three pools that share no number. With oldMaxNumberLevels 30 and no
// tutorial levels, 5 to 30 are split into bosses 10, 20, 30, diamonds 5, 15, 25, and the rest as
// basic. Running it again rebuilds the pools in ascending order.
void MySceneManager::BuildPools() {
    // FREQUENTBONUS takes precedence when both flags are set.
    if (GameConfig::FREQUENTBONUS) {
        maxNumberLevels = frequentBonusMaxNumberLevels;
    } else if (GameConfig::NEWLEVELORDER) {
        maxNumberLevels = newLevelOrderMaxNumberLevels;
    } else {
        maxNumberLevels = oldMaxNumberLevels;
    }
    basicMaps.clear();
    diamondMaps.clear();
    bossMaps.clear();
    // The pools span oldMaxNumberLevels whichever order is in use, because RandomLevel's result
    // becomes a plain number without the "d" or "n" prefix.
    for (int i = 1; i <= oldMaxNumberLevels; ++i) {
        if (Contains(tutorialLevels, i) || i < basicMapStartNumber) continue;
        basicMaps.push_back(i);
    }
    for (int i : basicMaps) {
        if (i % 10 == 0) bossMaps.push_back(i);
    }
    // The tens must leave before the fives are picked: 20 also divides by 5 and would otherwise
    // land in the diamond pool as well.
    std::erase_if(basicMaps, [](int i) { return i % 10 == 0; });
    for (int i : basicMaps) {
        if (i % 5 == 0) diamondMaps.push_back(i);
    }
    std::erase_if(basicMaps, [](int i) { return i % 5 == 0; });
}

// The kind of level follows the last digit of the stored number: 40 draws a boss, 45 a diamond
// level, 47 a basic one. Only the basic draw avoids repeating the scene just played, and it
// changes the order of basicMaps as it does so.
int MySceneManager::RandomLevel() {
    // A fresh generator per choice, seeded from the run's generator: draws differ
    // between choices and runs, yet a run is reproducible from its seed.
    engine::RandomGenerator rng(engine::Random::NextSeed());
    const int stored = engine::PlayerPrefs::GetInt(Strings::LEVEL);
    // Kept within 1 to maxNumberLevels: a stored 45 with a maximum of 30 falls back to 30, and a
    // stored 0 to 1.
    const int fallback = std::max(1, std::min(stored, maxNumberLevels));
    auto drawFrom = [&](const std::vector<int>& pool, const char* poolName) {
        if (pool.empty()) {
            engine::Log::Error(std::string("Level pool '") + poolName + "' is empty; playing level " +
                               std::to_string(fallback));
            return fallback;
        }
        return pool[rng.Range(0, static_cast<int>(pool.size()))];
    };
    if (stored % 10 == 0) return drawFrom(bossMaps, "boss");
    if (stored % 5 == 0) return drawFrom(diamondMaps, "diamond");

    // The level just played is set aside for this draw and then goes to the
    // back; a scene that was never in the pool (a tutorial level) stays out.
    int current = 0;
    bool currentIsBasic = false;
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        // The erase count tells whether the active scene was in the pool; names that are not plain
        // numbers leave the pool untouched.
        if (ParseInt(active->Name(), current)) currentIsBasic = std::erase(basicMaps, current) > 0;
    }
    if (basicMaps.empty()) {
        if (currentIsBasic) basicMaps.push_back(current);
        engine::Log::Error("Level pool 'basic' is empty; playing level " + std::to_string(fallback));
        return fallback;
    }
    int index = rng.Range(0, static_cast<int>(basicMaps.size()));
    engine::Log::Info(std::to_string(index));
    // Appending after the draw leaves the drawn index valid. From {6, 7, 8} with 7 active, the
    // draw is over {6, 8}; index 1 means 8, and still does once the pool is {6, 8, 7}.
    if (currentIsBasic) basicMaps.push_back(current);
    return basicMaps[index];
}

// Not a pure query: each call uses up the retry flag and may reorder basicMaps, so call it once
// per load. The map template comes before the numbered levels, and a retry counts only beyond
// them, where a fresh draw would otherwise give a different level.
std::string MySceneManager::ChooseSceneName() {
    // A restart asks for its scene once, on the very next load: left standing
    // after a restart inside the numbered levels, it would send the first level
    // beyond them back to that (tutorial) scene.
    const bool retry = std::exchange(SceneInformation::retryLevel, false);
    if (LoadFromMap) return Strings::GAMELEVELNAME;
    const int n = SceneInformation::levelToLoad;
    if (n <= maxNumberLevels) {
        std::string name = std::to_string(n);
        // The prefixes stack, the "n" going in front: with both flags set, level 7 is "nd7".
        if (GameConfig::FREQUENTBONUS) name = "d" + name;
        if (GameConfig::NEWLEVELORDER) name = "n" + name;
        return name;
    }
    if (retry) return SceneInformation::retryLevelName;
    return std::to_string(RandomLevel());
}

void MySceneManager::LoadLevel() {
    std::string name = ChooseSceneName();
    if (haveTransitions) {
        StartCoroutine(LoadSceneAdditively(std::move(name)));
    } else {
        StartCoroutine(GoToScene(std::move(name)));
    }
}

// Loads the level beside the scenes already open. The name is taken by value because the coroutine
// outlives the caller's string, and the event waits until the level is the active scene, as its
// listeners are promised.
engine::Coroutine MySceneManager::LoadSceneAdditively(std::string name) {
    auto op = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    while (!op->isDone)
        co_await engine::NextFrame{};
    engine::SceneManager::SetActiveScene(op->scene);
    levelLoaded.Invoke();
}

// Replaces the open scenes with the level and looks it up by name a frame later. If it is not
// found, levelLoaded is not raised.
engine::Coroutine MySceneManager::GoToScene(std::string name) {
    engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Single);
    co_await engine::NextFrame{};
    engine::Scene* scene = engine::SceneManager::GetSceneByName(name);
    if (!scene) {
        engine::Log::Error("Level scene '" + name + "' did not load");
        co_return;
    }
    engine::SceneManager::SetActiveScene(scene);
    levelLoaded.Invoke();
}

void MySceneManager::PlayStoredLevel() {
    if (haveTransitions) {
        engine::SceneManager::LoadScene(0);
    } else {
        playStoredLevel.Invoke();
    }
}

void MySceneManager::NextScene() {
    AfterInterstitial([this]() { PlayStoredLevel(); });
}

// Does nothing unless a rewarded video is available, and changes nothing unless the reward was
// earned. The unlock precedes PlayStoredLevel so that the stored number has already moved on when
// the next level is asked for.
void MySceneManager::SkipLevel() {
    AdsManager* ads = HubAds();
    if (!ads || !ads->IsRewardBasedVideo()) return;
    ads->ShowRewarded([this](bool rewarded) {
        if (!rewarded) return;
        SceneInformation::levelLostCount = 0;
        UnlockLevel();
        PlayStoredLevel();
    });
}

// The flag and the name are set before the advertisement, because without the hub the callback
// runs at once and the scene choice may follow directly.
void MySceneManager::RestartGame() {
    SceneInformation::retryLevel = true;
    if (engine::Scene* active = engine::SceneManager::GetActiveScene())
        SceneInformation::retryLevelName = active->Name();
    AfterInterstitial([this]() { PlayStoredLevel(); });
}

void MySceneManager::OpenCorrectScene() {
    // Brings levelToLoad back in step with the store, which may have advanced since it was last
    // read.
    SceneInformation::levelToLoad = engine::PlayerPrefs::GetInt(Strings::LEVEL);
    PlayStoredLevel();
}

void MySceneManager::OpenShopScene() {
    if (!GameConfig::MOREINTERCALLS) {
        engine::SceneManager::LoadScene(1);
        return;
    }
    AfterInterstitial([]() { engine::SceneManager::LoadScene(1); });
}

// Advances the store only while it equals the level being played, so a repeated call is harmless:
// with both at 7 the first call stores 8, and the second finds 8 against 7 and stops. The sum is
// capped at MAX_LEVEL.
void MySceneManager::UnlockLevel() {
    const int stored = engine::PlayerPrefs::GetInt(Strings::LEVEL);
    if (stored == SceneInformation::levelToLoad)
        engine::PlayerPrefs::SetInt(Strings::LEVEL,
                                    engine::Mathf::AddClamped(stored, 1, 1, StoredValues::MAX_LEVEL));
}

void MySceneManager::LevelLostCounterIncrease() {
    ++SceneInformation::levelLostCount;
}
int MySceneManager::GetLevelLostCount() const {
    return SceneInformation::levelLostCount;
}
void MySceneManager::ResetLevelLostCounter() {
    SceneInformation::levelLostCount = 0;
}

void MySceneManager::FillProgressBar(int level) {
    if (!progressBar) return;
    progressBar->ResetLevelNumbers(level);
    progressBar->Fill(level, imageFillTime);
}

// Starts the level-complete sequence: after 0.3 s StartProgressBar fills the strip, and 0.5 s
// later ShowNextButton brings in the button. It expects the win to be stored already, hence the
// minus one: a stored 8 reads "Level 7 Complete".
void MySceneManager::IncreaseProgressBar() {
    int n = engine::PlayerPrefs::GetInt(Strings::LEVEL) - 1;
    // Shrunk to nothing so that the button cannot be seen before its turn.
    if (nextBtn) nextBtn->SetLocalScale({0, 0, 0});
    if (intervalTimer) intervalTimer->StartTimer(startProgressInTime, [this]() { StartProgressBar(); });
    if (levelEndText) I18nElement::SetText(*levelEndText, "Level {0} Complete", {std::to_string(n)});
}

void MySceneManager::StartProgressBar() {
    FillProgressBar(engine::PlayerPrefs::GetInt(Strings::LEVEL) - 1);
    if (UIAnimation::Instance) UIAnimation::Instance->Animate(UIType::ShowLevelComplete);
    // The wait equals the fill time, so the button comes in as the strip finishes.
    if (intervalTimer) intervalTimer->StartTimer(imageFillTime, [this]() { ShowNextButton(); });
}

void MySceneManager::ShowNextButton() {
    if (UIAnimation::Instance) UIAnimation::Instance->Animate(UIType::ShowNextButton);
}
