// The SDK's sound through the game's main scene, heard through the recording
// audio backend: effects by name with their cooldowns and sources, the two
// gates, the music under full-screen ads and the settings' music switch.
#include "publisher/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "publisher/qv_config.h"
#include "tests/publisher/sdk_screens_fixture.h"

namespace {

class SoundTest : public SdkScreens {
protected:
    static SoundManager& Sound() { return *Hub().soundManager; }
    // Counts the children of the sound manager's object that carry an audio source, the music's
    // included; each comparison adds 0 or 1. A source placed on another object is not among them.
    static int Sources() {
        int n = 0;
        for (engine::Transform* child : Sound().transform().Children())
            n += child->gameObject().GetComponent<engine::AudioSource>() != nullptr;
        return n;
    }
};

// The second click comes after 1/60 s, about 0.017 s, and is dropped. The same sound under another
// key has its own cooldown and plays at once. Two frames later 0.05 s have passed since the first
// click, so the plain name plays again.
TEST_F(SoundTest, AnEffectPlaysOncePerCooldownAndEachKeyHasItsOwnSource) {
    auto run = Launch();
    Heard().Clear();
    // The launch may have made sources already, so only the growth is compared.
    const size_t before = Sound().EffectCount();
    Sound().PlayEffect("click");
    run->h.Frames(1);  // 1/60 s: inside the default 0.03 s
    Sound().PlayEffect("click");
    EXPECT_EQ(Heard().OneShotCount("click"), 1);
    Sound().PlayEffect("click", 1, "other");
    EXPECT_EQ(Heard().OneShotCount("click"), 2);
    EXPECT_EQ(Sound().EffectCount(), before + 2);
    run->h.Frames(2);
    Sound().PlayEffect("click");
    EXPECT_EQ(Heard().OneShotCount("click"), 3);
    EXPECT_EQ(Sound().EffectCount(), before + 2) << "a source is made once per identity and reused";
}

// An effect needs both the asset's setting and the player's stored one, so each case closes one
// gate and leaves the other open.
TEST_F(SoundTest, EitherGateSilencesEffectsWithoutALogLine) {
    struct Case {
        const char* name;
        bool asset, stored;
    };
    for (const Case& c : {Case{"asset off", false, true}, Case{"player off", true, false}}) {
        SCOPED_TRACE(c.name);
        testing_support::GameLaunch::ResetRun();
        auto run = Launch();
        Hub().qvConfig->SoundEffect = c.asset;
        Data().SetSoundEffect(c.stored);
        // Cleared once the gates are set, so that sounds and messages from the launch are not
        // counted.
        Heard().Clear();
        run->h.log.Clear();
        Sound().PlayEffect("win");
        // With the gates open an unknown name is logged. No line here means that the gate is
        // checked before the name is looked up.
        Sound().PlayEffect("no-such-effect");
        EXPECT_EQ(Heard().Records().size(), 0u);
        EXPECT_EQ(run->h.log.Count("[SOUNDMANAGER]"), 0);
    }
}

TEST_F(SoundTest, NamesThatAreNotThereAreLoggedAndChangeNothing) {
    auto run = Launch();
    const size_t before = Sound().EffectCount();
    Sound().PlayEffect("no-such-effect");
    EXPECT_EQ(run->h.log.Count("[SOUNDMANAGER] EFFECT NOT FOUND no-such-effect"), 1);
    EXPECT_EQ(Sound().EffectCount(), before);

    // A keyed play is stored under name + key: the name alone finds nothing.
    Sound().PlayEffect("coin", 1, "pickup");
    Sound().StopEffect("coin");
    EXPECT_EQ(run->h.log.Count("[SOUNDMANAGER] EFFECT NOT FOUND coin"), 1);
    EXPECT_EQ(Sound().GetEffectAudioSource("coin"), nullptr);

    // The effect exists but was not played as a loop, and only a looping one can be paused; the
    // message covers both reasons.
    Sound().PlayEffect("pop");
    Sound().PauseEffect("pop");
    EXPECT_EQ(run->h.log.Count("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING pop"), 1);

    // The name has to be checked before the current track is touched, or a wrong one would leave
    // the game silent.
    Sound().PlayMusic("no-such-track", 1);
    EXPECT_EQ(run->h.log.Count("[SOUNDMANAGER] MUSIC NOT FOUND no-such-track"), 1);
    EXPECT_TRUE(Heard().IsPlaying("music_main")) << "the track that was playing goes on";
}

TEST_F(SoundTest, ManyKeysKeepABoundedSetOfSourcesAndARunningLoop) {
    auto run = Launch();
    // Started first, which makes it the oldest source when the 300 others arrive. Dropping sources
    // by age alone would cut it off.
    Sound().PlayEffect("whoosh", 1, 1, true, "loop", 0.03f);
    ASSERT_TRUE(Heard().IsPlaying("whoosh"));
    // Each key is a new identity, so 300 sources are asked for within one frame, and the limit has
    // to hold by removing earlier ones.
    for (int i = 0; i < 300; ++i)
        Sound().PlayEffect("pop", 1, "key" + std::to_string(i));
    run->h.Frames(1);  // removed sources go at the end of the frame
    EXPECT_LE(Sound().EffectCount(), SoundManager::MAX_EFFECTS);
    EXPECT_LE(Sources(), static_cast<int>(SoundManager::MAX_EFFECTS) + 1);  // and the music's
    EXPECT_TRUE(Heard().IsPlaying("whoosh"));
    // The identity is the name followed by the key: "whoosh" and "loop" give "whooshloop".
    EXPECT_NE(Sound().GetEffectAudioSource("whooshloop"), nullptr);
}

// The source becomes a child of the emitter and is destroyed with it. The manager must then notice
// that its entry is gone and make a new source at the next play, instead of using the old pointer.
TEST_F(SoundTest, AnEffectPlacedOnAnObjectOutlivesThatObject) {
    auto run = Launch();
    engine::GameObject& emitter = engine::World::Current()->CreateGameObject("Emitter");
    emitter.transform().SetPosition({3, 0, 0});
    Sound().PlayEffect("hit", 1, 1, &emitter.transform(), 12, false, "", 0.03f);
    engine::AudioSource* placed = Sound().GetEffectAudioSource("hit");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().GetParent(), &emitter.transform());
    EXPECT_FLOAT_EQ(placed->spatialBlend, 1);
    EXPECT_FLOAT_EQ(placed->maxDistance, 12);

    engine::Destroy(&emitter);  // its scene goes, and the source with it
    // Three frames let the destruction finish and also outlast the 0.03 s cooldown, which could
    // otherwise swallow the second play.
    run->h.Frames(3);
    Heard().Clear();
    Sound().PlayEffect("hit");
    EXPECT_EQ(Heard().OneShotCount("hit"), 1);
    EXPECT_NE(Sound().GetEffectAudioSource("hit"), nullptr);
}

TEST_F(SoundTest, TheMusicPausesUnderAnAdAndFollowsTheMusicSwitch) {
    auto run = Launch();
    ASSERT_TRUE(Heard().IsPlaying("music_main")) << "the main scene starts the game's music";

    // Counts the finished ads of the whole test, so the second wait below is for 2.
    int done = 0;
    ASSERT_TRUE(ShowAnInterstitial(*run, done));
    EXPECT_FALSE(Heard().IsPlaying("music_main"));
    ASSERT_TRUE(run->h.Until([&] { return done == 1; }));
    EXPECT_TRUE(Heard().IsPlaying("music_main"));

    // Switched off by the player: paused at once, and an ad's end does not bring it back.
    Data().SetSoundMusic(false);
    // The setter stores the value, and this call applies the stored value to the music.
    Sound().CheckStartStopMusic();
    EXPECT_FALSE(Heard().IsPlaying("music_main"));
    ASSERT_TRUE(ShowAnInterstitial(*run, done));
    ASSERT_TRUE(run->h.Until([&] { return done == 2; }));
    EXPECT_FALSE(Heard().IsPlaying("music_main"));
    Data().SetSoundMusic(true);
    Sound().CheckStartStopMusic();
    EXPECT_TRUE(Heard().IsPlaying("music_main"));
}

TEST_F(SoundTest, MusicOffAtLaunchMakesNoSourceUntilThePlayerTurnsItOn) {
    {
        // This launch serves only to store the music as off. It ends with the block, and no reset
        // follows, so the next launch starts with that value.
        auto first = Launch();
        Data().SetSoundMusic(false);
    }
    auto run = Launch();
    EXPECT_EQ(Sound().MusicSource(), nullptr);
    EXPECT_FALSE(Heard().IsPlaying("music_main"));
    // There is no source to resume, so the call has to pass without effect and without starting
    // the track.
    Sound().UnPauseMusic();  // as after an ad
    EXPECT_FALSE(Heard().IsPlaying("music_main"));

    Data().SetSoundMusic(true);
    // The launch asked for the track while music was off, so its name must have been remembered
    // for this moment.
    Sound().CheckStartStopMusic();
    EXPECT_TRUE(Heard().IsPlaying("music_main")) << "the track the game asked for starts now";
}

}  // namespace
