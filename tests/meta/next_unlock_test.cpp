// The next-unlock picture on the win panel of the main scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/main_scene.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/game_config.h"
#include "frame/my_scene_manager.h"
#include "meta/next_level_prediction_manager.h"
#include "tests/frame/frame_fixture.h"

using engine::PlayerPrefs;
using testing_support::GameLaunch;

namespace {

// The result is dereferenced unchecked, so the scene that holds the manager must have been built
// first.
NextLevelPredictionManager& Preview() {
    return *engine::FindObjectOfType<NextLevelPredictionManager>(true);
}

// The game with the preview's list of the standard level order replaced.
GameLaunch WithPictures(std::vector<int> intervals) {
    // The list is captured by value in both lambdas, since the scene builder can run after this
    // function has returned. Thirty levels are registered, enough for the highest level in the
    // cases, 29, and the one after it.
    return GameLaunch([intervals](engine::World& w) {
        for (int i = 1; i <= 30; ++i) {
            const std::string name = std::to_string(i);
            RegisterPlainLevels(w, {name.c_str()});
        }
        w.RegisterScene("Main", 0, [intervals](engine::Scene& s) {
            // The manager comes into being inside BuildMainScene, so its list can be replaced only
            // after this call.
            BuildMainScene(s);
            // Picture i gets sprite 100 + i for the fill and 200 + i for the silhouette, which
            // lets a test tell from the number which entry is shown. With {5, 10} the second entry
            // is 101, 201 and an interval of 10.
            std::vector<PredicitonObject> list;
            for (size_t i = 0; i < intervals.size(); ++i)
                list.push_back(
                    {static_cast<uint32_t>(100 + i), static_cast<uint32_t>(200 + i), intervals[i]});
            engine::FindObjectOfType<NextLevelPredictionManager>(true)->predictionObjects = list;
        });
    });
}

class NextUnlock : public ::testing::Test {
protected:
    void SetUp() override { GameLaunch::ResetRun(); }
    // Both settings are global: a level past the last picture clears LEVELENDPREDICTION, and a
    // test here stops the clock. Restoring them keeps one test from changing the next.
    void TearDown() override {
        GameConfig::ResetDefaults();
        engine::Time::SetTimeScale(1);
    }
};

// The expected place is found by taking whole intervals off the level number. With {5, 10}, level
// 15 leaves 10 after the first picture, so the second goes from 9/10 before the win to 10/10 after
// it.
TEST_F(NextUnlock, AWinFillsThePictureFromTheLevelsPlaceInItsRun) {
    struct Case {
        std::vector<int> intervals;
        int level;
        int picture;  // index of the entry shown
        float from, to;
        const char* before;
        const char* after;
    };
    // Percentages are cut down, not rounded: two thirds reads 66 %. The cut must be made on whole
    // numbers, as 29 * 100 / 50 = 58; going through a float fraction could land just under 58 and
    // show 57.
    const Case cases[] = {
        {{5, 10}, 1, 0, 0.0f, 0.2f, "0 %", "20 %"},
        {{5, 10}, 5, 0, 0.8f, 1.0f, "80 %", "100 %"},
        {{5, 10}, 6, 1, 0.0f, 0.1f, "0 %", "10 %"},
        {{5, 10}, 15, 1, 0.9f, 1.0f, "90 %", "100 %"},
        {{50}, 29, 0, 28 / 50.0f, 29 / 50.0f, "56 %", "58 %"},  // whole numbers, never a float cut down
        {{3}, 1, 0, 0.0f, 1 / 3.0f, "0 %", "33 %"},
        {{3}, 2, 0, 1 / 3.0f, 2 / 3.0f, "33 %", "66 %"},
        {{0, 5}, 1, 1, 0.0f, 0.2f, "0 %", "20 %"},  // an entry that fills no level is passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.intervals.size()) +
                     " pictures, the first of " + std::to_string(c.intervals[0]));
        // Each case is a fresh run with its own level number, stored before the launch that reads
        // it.
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", c.level);
        GameLaunch launch = WithPictures(c.intervals);
        // Level 1 waits for the press on its start screen, which is all the preview needs.
        ASSERT_TRUE(launch.h.Until([] { return engine::FindObjectOfType<TestOutcome>() != nullptr; }));
        NextLevelPredictionManager& p = Preview();
        EXPECT_TRUE(GameConfig::LEVELENDPREDICTION);
        // The same 100 and 200 bases as in WithPictures turn the sprite back into the index of the
        // entry.
        EXPECT_EQ(p.fillImage->sprite, 100u + c.picture);
        EXPECT_EQ(p.silhouetteImage->sprite, 200u + c.picture);
        EXPECT_NEAR(p.fillImage->GetFillAmount(), c.from, 1e-5f);
        EXPECT_EQ(p.percentageText->GetText(), c.before);
        EXPECT_FALSE(p.nextButtonAnimator->IsEnabled());

        engine::FindObjectOfType<TestOutcome>()->Win(5);
        // The two panels exclude each other: while the preview is on, the plain WinPanel must not
        // be found.
        EXPECT_NE(engine::GameObject::Find("PredictionWinPanel"), nullptr);
        EXPECT_EQ(engine::GameObject::Find("WinPanel"), nullptr);
        // In real time: heading, then the fill, then the new share and the next button.
        engine::Time::SetTimeScale(0);
        // At 1.2 seconds the old share must still show and the next button wait; by 1.8 seconds
        // the fill, text and button must be done. Changing the length of the panel's animations
        // can shift either check.
        launch.h.Seconds(1.2);
        EXPECT_EQ(p.percentageText->GetText(), c.before);
        EXPECT_FALSE(p.nextButtonAnimator->IsEnabled());
        launch.h.Seconds(0.6);
        EXPECT_NEAR(p.fillImage->GetFillAmount(), c.to, 1e-5f);
        EXPECT_EQ(p.percentageText->GetText(), c.after);
        EXPECT_TRUE(p.nextButtonAnimator->IsEnabled());
        // Set back inside the loop because TearDown runs after the last case, and the next case
        // launches a new game that needs a running clock.
        engine::Time::SetTimeScale(1);
    }
}

// The intervals 5 and 10 cover levels 1 to 15, so the run starts on the last level with a picture
// and steps to the first without one.
TEST_F(NextUnlock, ALevelBeyondThePicturesTurnsThePreviewOffForTheRestOfTheRun) {
    PlayerPrefs::SetInt("valuesSet", 1);
    PlayerPrefs::SetInt("level", 15);
    GameLaunch launch = WithPictures({5, 10});
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_TRUE(GameConfig::LEVELENDPREDICTION);
    engine::FindObjectOfType<TestOutcome>()->Win(5);
    launch.Levels().NextScene();  // level 16: no picture
    ASSERT_TRUE(launch.UntilPlaying());
    // The flag is already off when level 16 begins play, before its win, which is what lets that
    // win open the plain panel.
    EXPECT_FALSE(GameConfig::LEVELENDPREDICTION);
    engine::FindObjectOfType<TestOutcome>()->Win(5);
    launch.h.Seconds(0.5);
    EXPECT_NE(engine::GameObject::Find("WinPanel"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("PredictionWinPanel"), nullptr);
}

}  // namespace
