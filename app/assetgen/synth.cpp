#include "app/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/assetgen/wav_writer.h"

namespace assetgen {
namespace {

constexpr float TAU = 6.28318530718f;

enum class Wave { Sine, Triangle, Square, Saw };

// A fixed-seed generator, so every run writes the same files.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float Osc(Wave w, float phase) {
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(TAU * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5f) - 1;
        case Wave::Square:
            // Softened edges keep the square from buzzing harshly.
            return std::tanh(std::sin(TAU * p) * 4);
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12);
}

struct Voice {
    Wave wave = Wave::Sine;
    float freqStart = 440, freqEnd = 440;  // exponential glide
    float amp = 0.5f;
    float attack = 0.005f, decay = 0.2f;    // decay: time constant of the exponential tail
    float hold = 0;                         // seconds at full level before the tail
    float fmRatio = 0, fmIndex = 0;         // frequency modulation (bells)
    float vibratoHz = 0, vibratoDepth = 0;  // semitones
};

// Adds one note at `start` for `length` seconds; with `wrap`, a tail that runs
// past the end continues at the start (loops stay seamless).
void AddNote(std::vector<float>& out, float start, float length, const Voice& v, bool wrap = false) {
    const int n = static_cast<int>(length * SAMPLE_RATE);
    const int offset = static_cast<int>(start * SAMPLE_RATE);
    const int size = static_cast<int>(out.size());
    float phase = 0, modPhase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float glide = length > 0 ? t / length : 0;
        float f = v.freqStart * std::pow(v.freqEnd / v.freqStart, glide);
        if (v.vibratoHz > 0) f *= std::pow(2.0f, v.vibratoDepth * std::sin(TAU * v.vibratoHz * t) / 12);
        float env = t < v.attack ? t / v.attack
                                 : (t < v.attack + v.hold ? 1 : std::exp(-(t - v.attack - v.hold) / v.decay));
        // A short fade at the very end removes clicks from cut tails.
        const float endFade = std::min(1.0f, (length - t) / 0.004f);
        env *= std::max(0.0f, endFade);
        float s;
        if (v.fmIndex > 0) {
            modPhase += f * v.fmRatio / SAMPLE_RATE;
            s = std::sin(TAU * phase + v.fmIndex * env * std::sin(TAU * modPhase));
        } else {
            s = Osc(v.wave, phase);
        }
        phase += f / SAMPLE_RATE;
        int k = offset + i;
        if (k >= size) {
            if (!wrap) break;
            k %= size;
        }
        out[k] += s * env * v.amp;
    }
}

// Filtered noise with a level envelope and a cutoff that sweeps (in Hz).
void AddNoise(std::vector<float>& out, float start, float length, float amp, float attack, float decay,
              float cutoffStart, float cutoffEnd, Noise& noise) {
    const int n = static_cast<int>(length * SAMPLE_RATE);
    const int offset = static_cast<int>(start * SAMPLE_RATE);
    float low = 0, band = 0;
    for (int i = 0; i < n && offset + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float cutoff = cutoffStart * std::pow(cutoffEnd / cutoffStart, t / length);
        const float f = std::min(0.99f, 2 * std::sin(3.14159265f * cutoff / SAMPLE_RATE));
        // State-variable filter: the band output gives an airy, pitched hiss.
        const float x = noise.Next();
        low += f * band;
        const float high = x - low - 0.5f * band;
        band += f * high;
        const float env = (t < attack ? t / attack : std::exp(-(t - attack) / decay)) *
                          std::max(0.0f, std::min(1.0f, (length - t) / 0.004f));
        out[offset + i] += band * env * amp;
    }
}

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f);
}

// Scales to a peak of `peak` so every effect sits at a similar loudness.
void Normalise(std::vector<float>& s, float peak = 0.8f) {
    float m = 0;
    for (float x : s)
        m = std::max(m, std::fabs(x));
    if (m > 0) {
        for (float& x : s)
            x *= peak / m;
    }
}

Voice Tone(Wave w, float hz, float amp, float decay, float attack = 0.005f) {
    Voice v;
    v.wave = w;
    v.freqStart = v.freqEnd = hz;
    v.amp = amp;
    v.decay = decay;
    v.attack = attack;
    return v;
}

Voice Glide(Wave w, float from, float to, float amp, float decay) {
    Voice v = Tone(w, from, amp, decay);
    v.freqEnd = to;
    return v;
}

Voice Bell(float hz, float amp, float decay) {
    Voice v = Tone(Wave::Sine, hz, amp, decay, 0.002f);
    v.fmRatio = 3.5f;
    v.fmIndex = 2.0f;
    return v;
}

}  // namespace

std::vector<Sound> MakeEffects() {
    std::vector<Sound> out;
    Noise noise;

    {  // a springy upward blip
        auto s = Silence(0.22f);
        AddNote(s, 0, 0.22f, Glide(Wave::Triangle, 320, 820, 0.7f, 0.08f));
        AddNote(s, 0, 0.22f, Glide(Wave::Sine, 640, 1640, 0.25f, 0.06f));
        out.push_back({"jump", s});
    }
    {  // a bubble bursting
        auto s = Silence(0.1f);
        AddNote(s, 0, 0.1f, Glide(Wave::Sine, 1200, 260, 0.9f, 0.03f));
        AddNoise(s, 0, 0.02f, 0.4f, 0.001f, 0.006f, 3000, 6000, noise);
        out.push_back({"pop", s});
    }
    {  // rising major arpeggio
        auto s = Silence(0.5f);
        const float notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i)
            AddNote(s, i * 0.07f, 0.5f - i * 0.07f, Tone(Wave::Triangle, MidiToHz(notes[i]), 0.5f, 0.12f));
        out.push_back({"gate_good", s});
    }
    {  // falling buzz
        auto s = Silence(0.45f);
        AddNote(s, 0, 0.45f, Glide(Wave::Square, 420, 140, 0.5f, 0.18f));
        AddNote(s, 0, 0.45f, Glide(Wave::Saw, 425, 138, 0.25f, 0.15f));
        out.push_back({"gate_bad", s});
    }
    {  // a punch: thump and crack
        auto s = Silence(0.18f);
        AddNote(s, 0, 0.18f, Glide(Wave::Sine, 180, 60, 0.9f, 0.05f));
        AddNoise(s, 0, 0.08f, 0.7f, 0.001f, 0.02f, 2500, 800, noise);
        out.push_back({"hit", s});
    }
    {  // a sad wobbling fall
        auto s = Silence(0.6f);
        Voice v = Glide(Wave::Triangle, 700, 110, 0.7f, 0.25f);
        v.vibratoHz = 9;
        v.vibratoDepth = 0.6f;
        AddNote(s, 0, 0.6f, v);
        out.push_back({"death", s});
    }
    {  // fanfare: C E G, then a held high C with a bell on top
        auto s = Silence(1.4f);
        const float notes[] = {72, 76, 79};
        for (int i = 0; i < 3; ++i)
            AddNote(s, i * 0.13f, 0.3f, Tone(Wave::Square, MidiToHz(notes[i]), 0.3f, 0.12f));
        Voice held = Tone(Wave::Square, MidiToHz(84), 0.3f, 0.35f);
        held.hold = 0.25f;
        AddNote(s, 0.39f, 1.0f, held);
        AddNote(s, 0.39f, 1.0f, Bell(MidiToHz(96), 0.25f, 0.3f));
        AddNote(s, 0.39f, 1.0f, Tone(Wave::Triangle, MidiToHz(60), 0.35f, 0.4f));
        out.push_back({"win", s});
    }
    {  // descending minor: G Eb C, slow
        auto s = Silence(1.1f);
        const float notes[] = {67, 63, 60};
        for (int i = 0; i < 3; ++i)
            AddNote(s, i * 0.25f, i == 2 ? 0.85f : 0.3f,
                    Tone(Wave::Triangle, MidiToHz(notes[i]), 0.55f, i == 2 ? 0.3f : 0.12f));
        out.push_back({"lose", s});
    }
    {  // coin: two quick bright tones
        auto s = Silence(0.3f);
        AddNote(s, 0, 0.08f, Tone(Wave::Square, MidiToHz(83), 0.35f, 0.05f));
        AddNote(s, 0.07f, 0.23f, Tone(Wave::Square, MidiToHz(88), 0.35f, 0.09f));
        AddNote(s, 0.07f, 0.23f, Bell(MidiToHz(100), 0.15f, 0.08f));
        out.push_back({"coin", s});
    }
    {  // a dry tick
        auto s = Silence(0.05f);
        AddNote(s, 0, 0.05f, Glide(Wave::Sine, 2200, 1400, 0.6f, 0.008f));
        AddNoise(s, 0, 0.01f, 0.3f, 0.0005f, 0.003f, 5000, 5000, noise);
        out.push_back({"click", s});
    }
    {  // a block landing with a chime
        auto s = Silence(0.4f);
        AddNote(s, 0, 0.2f, Glide(Wave::Sine, 140, 70, 0.9f, 0.06f));
        AddNoise(s, 0, 0.06f, 0.4f, 0.001f, 0.015f, 1200, 400, noise);
        AddNote(s, 0.03f, 0.37f, Bell(MidiToHz(79), 0.3f, 0.12f));
        out.push_back({"tower_floor", s});
    }
    {  // a chest opening: creak up, then sparkles
        auto s = Silence(0.9f);
        AddNote(s, 0, 0.2f, Glide(Wave::Saw, 110, 160, 0.25f, 0.1f));
        const float sparkle[] = {84, 88, 91, 96, 100};
        for (int i = 0; i < 5; ++i)
            AddNote(s, 0.15f + i * 0.06f, 0.9f - 0.15f - i * 0.06f, Bell(MidiToHz(sparkle[i]), 0.3f, 0.18f));
        AddNoise(s, 0.15f, 0.6f, 0.15f, 0.05f, 0.2f, 6000, 9000, noise);
        out.push_back({"chest", s});
    }
    {  // air rushing past
        auto s = Silence(0.45f);
        AddNoise(s, 0, 0.45f, 1.0f, 0.15f, 0.12f, 400, 2500, noise);
        out.push_back({"whoosh", s});
    }
    for (Sound& s : out)
        Normalise(s.samples);
    return out;
}

Sound MakeMusic(float seconds) {
    // 120 beats a minute: a bar is 2 s, so the loop is a whole number of bars.
    constexpr float BEAT = 0.5f;
    const int bars = std::max(1, static_cast<int>(std::lround(seconds / (4 * BEAT))));
    const float length = bars * 4 * BEAT;
    std::vector<float> s = Silence(length);
    Noise noise;

    // I - V - vi - IV in C; roots as MIDI notes, with the chord's third and fifth.
    const int roots[4] = {48, 55, 57, 53};
    const int thirds[4] = {4, 4, 3, 4};
    // A pentatonic tune over two bars, repeated with a variation on odd passes (-1 = rest).
    const int tune[16] = {72, -1, 76, 79, 81, -1, 79, 76, 74, -1, 76, 72, 69, -1, 72, -1};
    const int tuneB[16] = {79, -1, 81, 84, 81, -1, 79, 76, 77, -1, 76, 74, 72, -1, -1, -1};

    for (int bar = 0; bar < bars; ++bar) {
        const int chord = bar % 4;
        const float barStart = bar * 4 * BEAT;
        const int root = roots[chord];
        // Bass on every beat, an octave jump on the off-beats of beats 2 and 4.
        for (int b = 0; b < 4; ++b) {
            AddNote(s, barStart + b * BEAT, BEAT * 0.9f,
                    Tone(Wave::Triangle, MidiToHz(root - 12), 0.32f, 0.2f), true);
            if (b % 2 == 1)
                AddNote(s, barStart + b * BEAT + BEAT / 2, BEAT * 0.4f,
                        Tone(Wave::Triangle, MidiToHz(root), 0.18f, 0.1f), true);
        }
        // Soft chord pad held across the bar.
        const int chordNotes[3] = {root + 12, root + 12 + thirds[chord], root + 19};
        for (int n : chordNotes) {
            Voice pad = Tone(Wave::Saw, MidiToHz(n), 0.035f, 1.2f, 0.12f);
            pad.hold = 1.0f;
            AddNote(s, barStart, 4 * BEAT, pad, true);
        }
        // Kick on 1 and 3, hat on every off-beat.
        for (int b = 0; b < 4; b += 2)
            AddNote(s, barStart + b * BEAT, 0.2f, Glide(Wave::Sine, 150, 45, 0.45f, 0.07f), true);
        for (int b = 0; b < 4; ++b)
            AddNoise(s, barStart + b * BEAT + BEAT / 2, 0.05f, 0.09f, 0.001f, 0.015f, 7000, 7000, noise);
        // Melody in eighth notes, two bars per phrase.
        const int* phrase = (bar / 4) % 2 == 0 ? tune : tuneB;
        for (int e = 0; e < 8; ++e) {
            const int note = phrase[(bar % 2) * 8 + e];
            if (note < 0) continue;
            AddNote(s, barStart + e * BEAT / 2, BEAT * 0.9f, Bell(MidiToHz(note), 0.13f, 0.18f), true);
        }
    }
    Normalise(s, 0.7f);
    return {"music_main", s};
}

}  // namespace assetgen
