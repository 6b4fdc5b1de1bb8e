#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "publisher/a_data_manager.h"

// The SDK's persistent store: sound, music and vibration switches, language,
// consent answers, advertising id, small ad revenues not reported yet, the
// first-run time stamp and the counters whose milestones go to attribution.
class QVDataManager : public ADataManager {
public:
    // Counters stop here: a stored counter at the top of an int must not wrap.
    static constexpr int MAX_COUNT = 1000000000;
    static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr const char* VIBRATION = "VIBRATION";
    static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
    static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
    static constexpr const char* KORRIN_REVENUE = "KORRIN_REVENUE";
    static constexpr const char* LANGUAGE = "LANGUAGE";
    static constexpr const char* GDPR_ADS = "GDPR_ADS";
    static constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
    static constexpr const char* TIMESTAMP = "TIMESTAMP";
    static constexpr const char* LEVEL_PLAYED = "LEVEL_PLAYED";
    static constexpr const char* LEVEL_WON = "LEVEL_WON";
    static constexpr int DEFAULT_VIBRATION = 1;
    static constexpr int DEFAULT_SOUNDEFFECT = 1;
    static constexpr int DEFAULT_SOUNDMUSIC = 1;

    QVDataManager() : ADataManager("", 1) {}

    const std::vector<int> interstitialsWatchedMilestones{10, 15, 20};
    const std::vector<int> rewardedsWatchedMilestones{2, 5, 7};
    const std::vector<int> levelPlayedMilestones{1, 5, 10, 20, 50};
    const std::vector<int> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50};

    std::string GetAdvertisingId() const;
    void SetAdvertisingId(const std::string& id);

    bool GetVibration() const;
    bool GetSoundEffect() const;
    bool GetSoundMusic() const;
    void SetVibration(bool enable);
    void SetSoundEffect(bool enable);
    void SetSoundMusic(bool enable);
    void ToggleVibration();
    void ToggleSoundEffect();
    void ToggleSoundMusic();

    std::map<std::string, double> GetKorrinRevenue() const;
    void SetKorrinRevenue(const std::map<std::string, double>& revenues);

    std::string GetLanguage() const;
    void SetLanguage(const std::string& lang);
    bool HasLanguage() const;

    bool GetGdprAds() const;
    bool GetGdprAnalytics() const;
    void SetGdprAds(bool consent);
    void SetGdprAnalytics(bool analytics);
    // The player has answered the consent panel at least once.
    bool HasGdprAnswer() const { return HasKey(GDPR_ADS) && HasKey(GDPR_ANALYTICS); }

    int GetInterstitialsNb() const;
    int GetRewardedsNb() const;
    int GetLevelPlayed() const;
    int GetLevelWon() const;
    void IncrementInterstitialsNb();
    void IncrementRewardedsNb();
    void IncrementLevelPlayed(bool win);

    // Sends value + endString to attribution (and "qv_" + that to analytics)
    // when value is one of the milestones.
    void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString);

    // Unix seconds, 64-bit.
    static int64_t GetTimestamp();
    int64_t GetStoredTimestamp() const;
    int64_t GetDiffTimestamp() const;

    void Awake() override;

private:
    void Toggle(const char* key, int defaultValue);
    int GetCount(const char* key) const;  // a stored counter, kept within 0 to MAX_COUNT
    int Increment(const char* key);
    void SendEvent(const std::string& name);
};
