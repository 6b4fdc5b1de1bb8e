/*
 * Draws one A/B sample for the device, stores it in the player preferences and compares it with
 * the names the game asks about. GetPlayerSample is the centre: it has a sample generated if none
 * is stored and keeps the result in _sample, and both membership questions build on it. Stored
 * names carry the test version, so a sample drawn under one version does not match under another.
 */
#include "publisher/ab_testing_manager.h"

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "publisher/device_info.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A number in [0, 1) that is the same on every draw for one device key and
// spread evenly over the keys of many devices. The draw comes from the device,
// not from the game's seeded stream: every fresh install starts that stream
// from the same seed, and would otherwise land in the same sample.
float DeviceDraw(const std::string& deviceKey) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a, then a 64-bit finaliser to spread the bits
    for (unsigned char c : deviceKey) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    // The top 24 bits fit a float exactly, so the largest draw is 16777215/16777216 and cannot
    // round up to 1.
    return static_cast<float>(static_cast<double>(h >> 40) / static_cast<double>(1ull << 24));
}

}  // namespace

const QVConfig* ABTestingManager::Config() const {
    QVManager* hub = qvManager();
    return hub && hub->qvConfig ? hub->qvConfig.get() : nullptr;
}

std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) const {
    if (allVersion) return Trim(sample);
    const QVConfig* config = Config();
    // With version 3, " red " becomes "3-red"; without settings the version counts as 1.
    return std::to_string(config ? config->ABVersion : 1) + "-" + Trim(sample);
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
    std::vector<std::string> samples;
    const QVConfig* config = Config();
    if (!config || config->ABSamples.empty()) return samples;
    // The control group is added only when a test has samples: "red" and "blue" make three groups,
    // and GetABPercent gives a third to each.
    samples.push_back(ConvertSample(CONTROL, false));
    for (const auto& s : config->ABSamples)
        samples.push_back(ConvertSample(s, false));
    return samples;
}

float ABTestingManager::GetABPercent() const {
    const auto samples = GetABSamples();
    return samples.empty() ? 0.0f : 1.0f / static_cast<float>(samples.size());
}

bool ABTestingManager::ABSamplesContain(const std::vector<std::string>& abSamples, const std::string& test) {
    for (const auto& s : abSamples) {
        if (s == test) return true;
    }
    return false;
}

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
    if (sample) {
        engine::PlayerPrefs::SetString(PLAYER_SAMPLE, *sample);
    } else if (engine::PlayerPrefs::HasKey(PLAYER_SAMPLE)) {
        engine::PlayerPrefs::DeleteKey(PLAYER_SAMPLE);
    }
}

std::string ABTestingManager::GetSample() {
    return engine::PlayerPrefs::GetString(PLAYER_SAMPLE, "");
}

bool ABTestingManager::IsSample() {
    return engine::PlayerPrefs::HasKey(PLAYER_SAMPLE);
}

void ABTestingManager::GenerateSample() {
    if (IsSample()) return;
    const auto samples = GetABSamples();
    const size_t n = samples.size();
    const float r = DeviceDraw(DeviceInfo::Current().uniqueId);
    std::string pick;
    for (size_t i = 0; i < n; ++i) {
        // Three samples put the bounds at about 0.33, 0.67 and 1, so a draw of 0.5 takes the
        // second. The last bound is exactly 1 and the draw stays below it, so a non-empty list
        // yields a pick.
        if (r < static_cast<float>(i + 1) / static_cast<float>(n)) {
            pick = samples[i];
            break;
        }
    }
    // Without samples the empty pick is stored as well. IsSample asks only whether the key exists,
    // so that player is not drawn again later.
    SetSample(pick);
}

std::string ABTestingManager::GetPlayerSample() {
    if (_sample) return *_sample;
    GenerateSample();
    _sample = GetSample();
    const QVConfig* config = Config();
    // On a test build the forced sample replaces only the value held in memory; the stored draw
    // stays as it was.
    if (DeviceInfo::Current().testBuild && config && !config->ABForcedSample.empty()) {
        _sample = ConvertSample(config->ABForcedSample, false);
    }
    return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& a) {
    auto it = _results.find(a);
    // The answer for a name is worked out once and then kept, so a later SetSample does not change
    // it in this object.
    if (it == _results.end()) it = _results.emplace(a, GetPlayerSample() == ConvertSample(a, false)).first;
    return it->second;
}

bool ABTestingManager::IsPlayerSampleContaine(const std::string& a) {
    const std::string sample = GetPlayerSample();
    const QVConfig* config = Config();
    const std::string prefix = std::to_string(config ? config->ABVersion : 1) + "-";
    // Searching backwards from position 0 is a starts-with test. Under version 2, "2-red_big"
    // contains "red", but "1-red_big" does not count.
    return sample.rfind(prefix, 0) == 0 && sample.find(a) != std::string::npos;
}

void ABTestingManager::Start() {
    const QVConfig* config = Config();
    if (config && config->ABDebugLog) engine::Log::Info("[AB Testing] : " + GetPlayerSample());
}
