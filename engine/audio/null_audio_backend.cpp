/*
 * Keeps a record for each voice started, stamped with unscaled game time, and answers questions
 * about them by clip name. Records and handles are parallel vectors, so whatever adds to or erases
 * from one must do the same to the other. Handles find a record to change; the counting methods
 * scan the records themselves.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

NullAudioBackend::NullAudioBackend() {
    records.reserve(256);
    handles.reserve(256);
}

int NullAudioBackend::Start(const VoiceStart& voice) {
    if (!voice.clip) return -1;
    // At 4096 records the oldest 2048 go in one erase, so the cost of shifting the rest is paid
    // rarely. Calls with a dropped handle then find nothing and do nothing.
    if (records.size() >= MAX_RECORDS) {
        records.erase(records.begin(), records.begin() + MAX_RECORDS / 2);
        handles.erase(handles.begin(), handles.begin() + MAX_RECORDS / 2);
    }
    Record r;
    r.clip = voice.clip->name;
    r.loop = voice.loop;
    r.oneShot = voice.oneShot;
    r.gain = voice.gain;
    r.startTime = Time::UnscaledTime();
    records.push_back(std::move(r));
    handles.push_back(nextHandle);
    return nextHandle++;
}

NullAudioBackend::Record* NullAudioBackend::Find(int handle) {
    for (size_t i = handles.size(); i-- > 0;) {
        if (handles[i] == handle) return &records[i];
    }
    return nullptr;
}

void NullAudioBackend::Set(int handle, float gain, float, float) {
    if (Record* r = Find(handle)) r->gain = gain;
}

void NullAudioBackend::SetPaused(int handle, bool paused) {
    if (Record* r = Find(handle)) r->paused = paused;
}

void NullAudioBackend::Stop(int handle) {
    // The first stop time stands; a second Stop does not lengthen the play.
    if (Record* r = Find(handle); r && r->stopTime < 0) r->stopTime = Time::UnscaledTime();
}

int NullAudioBackend::PlayCount(const std::string& clip) const {
    int n = 0;
    for (const Record& r : records)
        n += r.clip == clip;
    return n;
}

int NullAudioBackend::OneShotCount(const std::string& clip) const {
    int n = 0;
    for (const Record& r : records)
        n += r.clip == clip && r.oneShot;
    return n;
}

int NullAudioBackend::PlayingCount(const std::string& clip) const {
    int n = 0;
    for (const Record& r : records)
        n += r.clip == clip && r.stopTime < 0 && !r.paused;
    return n;
}

double NullAudioBackend::LastPlayDuration(const std::string& clip) const {
    for (size_t i = records.size(); i-- > 0;) {
        const Record& r = records[i];
        if (r.clip != clip) continue;
        // Time spent paused counts towards the duration.
        return (r.stopTime < 0 ? Time::UnscaledTime() : r.stopTime) - r.startTime;
    }
    return 0;
}

}  // namespace engine
