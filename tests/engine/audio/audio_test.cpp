/*
 * Drives AudioSource and Audio through the null backend, which records plays, gains and durations
 * instead of making sound, and checks the WAV parser on files built in memory. Sources start
 * voices through the Audio system, and the harness moves the clock so that clips run out at
 * predictable times. The last test asks for the real device and accepts either outcome, since a
 * machine may have none.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &h.world.AddSystem<Audio>(AudioBackendKind::Null);
        ASSERT_NE(audio->Null(), nullptr);
        beep = AudioClip::FromSamples("beep", 8000, 1, std::vector<int16_t>(4000, 1000));   // 0.5 s
        click = AudioClip::FromSamples("click", 8000, 1, std::vector<int16_t>(800, 1000));  // 0.1 s
    }

    // The source comes with the half-second clip and playOnAwake off, so a later change of active
    // state starts nothing unless a test turns the flag on.
    AudioSource& MakeSource(const char* name = "Speaker") {
        GameObject& go = h.world.CreateGameObject(name);
        AudioSource& s = go.AddComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = beep;
        return s;
    }

    NullAudioBackend& Null() { return *audio->Null(); }

    testing_support::Harness h;
    // Points at the system owned by the harness world, so it is valid for as long as h is.
    Audio* audio = nullptr;
    std::shared_ptr<AudioClip> beep, click;
};

TEST_F(AudioTest, PlayLastsTheClipLengthOnTheGameClockLoopingAndPitchChangeThat) {
    AudioSource& s = MakeSource();
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_TRUE(Null().IsPlaying("beep"));
    h.Seconds(0.25);
    EXPECT_NEAR(s.GetTime(), 0.25f, 0.02f);
    // 0.25 s plus 0.3 s is 0.55 s, just past the 0.5 s clip.
    h.Seconds(0.3);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(Null().IsPlaying("beep"));
    EXPECT_NEAR(Null().LastPlayDuration("beep"), 0.5, 0.02);

    s.loop = true;
    s.Play();
    h.Seconds(1.8);
    EXPECT_TRUE(s.IsPlaying());
    // 1.8 s is three passes of 0.5 s with 0.3 s left over.
    EXPECT_NEAR(s.GetTime(), 0.3f, 0.03f) << "wrapped around three times";

    s.loop = false;
    s.pitch = 2;
    s.Play();
    EXPECT_EQ(Null().PlayingCount("beep"), 1) << "Play restarts rather than layers";
    h.Seconds(0.3);
    EXPECT_FALSE(s.IsPlaying()) << "twice as fast: over in a quarter second";

    // A timescale of zero does not freeze sound.
    Time::SetTimeScale(0);
    // The pitch goes back to 1 so that the clip lasts 0.5 s again, which 0.6 s outlasts even with
    // the timescale at zero.
    s.pitch = 1;
    s.Play();
    h.Seconds(0.6);
    EXPECT_FALSE(s.IsPlaying());
    // The timescale is static, so leaving it at zero would carry over into later tests.
    Time::SetTimeScale(1);
}

// One-shots layer on top of the source's own clip, while Stop ends both kinds of voice together.
TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClipUntilStop) {
    AudioSource& s = MakeSource();
    s.loop = true;
    s.Play();
    for (int i = 0; i < 3; ++i)
        s.PlayOneShot(click, 0.5f);
    EXPECT_EQ(Null().OneShotCount("click"), 3);
    EXPECT_EQ(Null().PlayingCount("click"), 3);
    EXPECT_EQ(Null().Records().back().gain, 0.5f);
    h.Seconds(0.05);
    s.PlayOneShot(click);
    EXPECT_EQ(Null().PlayingCount("click"), 4);
    // The first three one-shots are now 0.13 s old and past their 0.1 s length; the fourth is 0.08
    // s old and still sounding.
    h.Seconds(0.08);
    EXPECT_EQ(Null().PlayingCount("click"), 1) << "the first three ran out";
    EXPECT_TRUE(Null().IsPlaying("beep"));

    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Null().PlayingCount("click") + Null().PlayingCount("beep"), 0);

    // More one-shots than voices: the oldest make room and the looping clip is never cut.
    s.Play();
    // Together with the looping clip this asks for eleven voices more than the limit.
    for (int i = 0; i < Audio::MAX_VOICES + 10; ++i)
        s.PlayOneShot(click);
    EXPECT_EQ(audio->ActiveVoiceCount(), Audio::MAX_VOICES);
    EXPECT_TRUE(Null().IsPlaying("beep"));
}

TEST_F(AudioTest, PauseHoldsThePositionAndDisablingStops) {
    AudioSource& s = MakeSource();
    s.Play();
    h.Seconds(0.2);
    s.Pause();
    const float at = s.GetTime();
    h.Seconds(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FLOAT_EQ(s.GetTime(), at);
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    // Paused time does not count: 0.2 s before and 0.2 s after make 0.4 s of 0.5 s. The next 0.15
    // s passes the end.
    h.Seconds(0.2);
    EXPECT_TRUE(s.IsPlaying());
    h.Seconds(0.15);
    EXPECT_FALSE(s.IsPlaying());

    s.Play();
    s.gameObject().SetActive(false);
    EXPECT_FALSE(Null().IsPlaying("beep"));
    s.gameObject().SetActive(true);
    EXPECT_FALSE(s.IsPlaying()) << "no play on awake";
    s.playOnAwake = true;
    // Enabling is what triggers play on awake, so the object must go off and on again after the
    // flag is set.
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
}

// Gain falls in a straight line from 1 at minDistance to 0 at maxDistance, and spatialBlend mixes
// that with full volume. At distance 50 of 100 the faded gain is 0.5; with a blend of 0.5 the
// result is 0.5 * 1 + 0.5 * 0.5 = 0.75. Beyond the maximum, as at 150, it stays at 0.
TEST_F(AudioTest, DistanceToTheListenerFadesA3DSourceLinearly) {
    GameObject& ears = h.world.CreateGameObject("Camera");
    ears.AddComponent<AudioListener>();
    AudioSource& s = MakeSource();
    s.loop = true;
    s.minDistance = 0;
    s.maxDistance = 100;
    struct Case {
        float distance, blend, gain;
    };
    for (const Case c :
         {Case{0, 1, 1}, Case{50, 1, 0.5f}, Case{150, 1, 0}, Case{50, 0, 1}, Case{50, 0.5f, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " blend " << c.blend);
        s.spatialBlend = c.blend;
        s.transform().SetPosition({c.distance, 0, 0});
        s.Play();
        h.Frames(2);
        // The latest record belongs to the play started in this round of the loop.
        EXPECT_NEAR(Null().Records().back().gain, c.gain, 1e-4f);
    }
}

TEST_F(AudioTest, MissingClipsAndBadFilesLogAndPlayNothing) {
    AudioSource& s = MakeSource();
    s.clip = nullptr;
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_TRUE(h.log.Contains("has no clip to play"));
    EXPECT_TRUE(h.log.Contains("no clip for a one-shot"));
    // A missing clip must not even reach the backend, so no record exists.
    EXPECT_TRUE(Null().Records().empty());
    EXPECT_FALSE(s.IsPlaying());

    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/jump.wav"), nullptr);
    EXPECT_TRUE(h.log.Contains("Audio clip not found: /nonexistent/jump.wav"));
}

// A WAV file in memory: a format chunk and a data chunk of the given bytes.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         bool withData = true) {
    std::vector<uint8_t> b;
    // Copies values as they lie in memory, which gives the little-endian fields of a WAV on a
    // little-endian machine.
    auto put = [&b](const void* p, size_t n) { b.insert(b.end(), (const uint8_t*)p, (const uint8_t*)p + n); };
    auto u32 = [&put](uint32_t v) { put(&v, 4); };
    auto u16 = [&put](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The overall size is left at 0; the good cases built here still have to parse, so the reader
    // may not depend on it.
    u32(0);
    put("WAVE", 4);
    put("LIST", 4);  // an unrelated chunk first, which the reader must step over
    // The chunk states an odd length of 3, and RIFF pads odd chunks to an even size, hence the
    // fourth byte. A reader that skips just 3 bytes would miss the format chunk.
    u32(3);
    put("abc\0", 4);
    put("fmt ", 4);
    u32(16);
    u16(static_cast<uint16_t>(format));
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Byte rate and frame size follow from the other fields: 22050 Hz, 2 channels and 16 bits give
    // 88200 bytes per second and 4 bytes per frame.
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    if (withData) {
        put("data", 4);
        u32(static_cast<uint32_t>(data.size()));
        put(data.data(), data.size());
    }
    return b;
}

TEST(WavReading, DecodesEveryPcmWidthAndRejectsWhatItCannotRead) {
    struct Good {
        const char* name;
        std::vector<uint8_t> bytes;
        int channels;
        std::vector<int16_t> samples;
    };
    float half = 0.5f, minusOne = -1.0f;
    std::vector<uint8_t> floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &minusOne, 4);
    // Expected samples are 16-bit whatever the source width. Unsigned 8-bit is centred on 128, so
    // 255 becomes 127 << 8 and 0 becomes -32768. The 24-bit case drops its lowest byte, 0xAA.
    // Floats are scaled by 32767 and cut toward zero, so 0.5 gives 16383. Three bytes of 16-bit
    // mono hold one whole frame, and the odd byte is dropped.
    const Good good[] = {
        {"16-bit stereo", Wav(1, 2, 22050, 16, {0x34, 0x12, 0xFF, 0xFF}), 2, {0x1234, -1}},
        {"8-bit unsigned", Wav(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 127 << 8, -32768}},
        {"24-bit keeps the top bits", Wav(1, 1, 8000, 24, {0xAA, 0x34, 0x12}), 1, {0x1234}},
        {"32-bit float", Wav(3, 1, 8000, 32, floats), 1, {16383, -32767}},
        {"truncated data keeps whole frames", Wav(1, 1, 8000, 16, {1, 0, 2}), 1, {1}},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.name);
        std::string error;
        auto clip = AudioClip::ParseWav(g.bytes, "x", &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->channels, g.channels);
        EXPECT_EQ(clip->samples, g.samples);
    }

    std::vector<uint8_t> truncatedHeader = Wav(1, 1, 8000, 16, {0, 0});
    // The RIFF header takes 12 bytes and the extra chunk another 12, so the format chunk starts at
    // 24 and a cut at 30 lands inside its size field.
    truncatedHeader.resize(30);
    struct Bad {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Bad bad[] = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"cut inside the format chunk", truncatedHeader},
        {"no data chunk", Wav(1, 1, 8000, 16, {}, false)},
        {"compressed", Wav(2, 1, 8000, 4, {0, 0})},
        {"odd sample size", Wav(1, 1, 8000, 12, {0, 0})},
        {"no channels", Wav(1, 0, 8000, 16, {0, 0})},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        std::string error;
        // A rejected file must give both a null clip and a reason in the error text.
        EXPECT_EQ(AudioClip::ParseWav(b.bytes, "x", &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioDevice, AskingForTheDeviceNeverFailsAndSaysWhenItFellBack) {
    testing_support::Harness h;
    Audio& audio = h.world.AddSystem<Audio>(AudioBackendKind::Device);
    if (audio.IsDevice()) {
        EXPECT_STREQ(audio.Backend().Name(), "sdl_mixer");
    } else {
        EXPECT_TRUE(h.log.Contains("Audio device could not be opened"));
        EXPECT_NE(audio.Null(), nullptr);
    }
    GameObject& go = h.world.CreateGameObject("Speaker");
    AudioSource& s = go.AddComponent<AudioSource>();
    // 2205 samples at 22050 Hz last 0.1 s, so 0.2 s is enough on either backend; zero samples keep
    // a real device silent.
    s.clip = AudioClip::FromSamples("tone", 22050, 1, std::vector<int16_t>(2205, 0));
    s.Play();
    h.Seconds(0.2);
    EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
