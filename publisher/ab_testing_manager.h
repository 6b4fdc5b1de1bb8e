#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "publisher/base_manager.h"

struct QVConfig;

// Puts the player, once and for good, into one sample of the settings' A/B
// test and answers whether the player belongs to a sample.
class ABTestingManager : public BaseManager {
public:
    static constexpr const char* PLAYER_SAMPLE = "QV_PLAYER_SAMPLE";
    static constexpr const char* CONTROL = "control";

    std::string GetPlayerSample();
    bool IsPlayerSample(const std::string& a);
    bool IsPlayerSampleContaine(const std::string& a);
    std::vector<std::string> GetABSamples() const;
    float GetABPercent() const;
    std::string ConvertSample(const std::string& sample, bool allVersion) const;
    static bool ABSamplesContain(const std::vector<std::string>& abSamples, const std::string& test);
    // nullopt deletes the stored sample.
    static void SetSample(const std::optional<std::string>& sample);
    static std::string GetSample();
    static bool IsSample();

    void Start() override;

private:
    void GenerateSample();
    const QVConfig* Config() const;

    std::map<std::string, bool> _results;
    std::optional<std::string> _sample;
};
