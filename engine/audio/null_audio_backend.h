#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing and remembers what would have played, on the game clock, so a
// headless run (or a test) can tell what was heard, when, and for how long.
class NullAudioBackend : public AudioBackend {
public:
    struct Record {
        std::string clip;
        bool loop = false;
        bool oneShot = false;
        float gain = 1;
        double startTime = 0;  // unscaled game time
        double stopTime = -1;  // -1 while playing
        bool paused = false;
    };

    NullAudioBackend();
    const char* Name() const override { return "null"; }
    int Start(const VoiceStart& voice) override;
    void Set(int handle, float gain, float pan, float pitch) override;
    void SetPaused(int handle, bool paused) override;
    void Stop(int handle) override;

    // Older records are dropped past this many, so an endless headless run stays bounded.
    static constexpr size_t MAX_RECORDS = 4096;
    const std::vector<Record>& Records() const { return records; }
    int PlayCount(const std::string& clip) const;
    int OneShotCount(const std::string& clip) const;
    // Started and neither stopped nor paused.
    int PlayingCount(const std::string& clip) const;
    bool IsPlaying(const std::string& clip) const { return PlayingCount(clip) > 0; }
    // Seconds of game time the clip's last play has lasted (so far, if still playing).
    double LastPlayDuration(const std::string& clip) const;
    void Clear() {
        records.clear();
        handles.clear();
    }

private:
    Record* Find(int handle);
    std::vector<Record> records;
    std::vector<int> handles;  // handle of each record, same index
    int nextHandle = 1;
};

}  // namespace engine
