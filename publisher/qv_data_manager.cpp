#include "publisher/qv_data_manager.h"

#include <algorithm>

#include "engine/core/math.h"

#include "publisher/mmp_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/sdk_clock.h"
#include "services/analytics_sdk.h"
#include "services/sdk_services.h"

void QVDataManager::Awake() {
    ADataManager::Awake();
    if (!HasKey(TIMESTAMP)) SetInt64(TIMESTAMP, GetTimestamp());
}

std::string QVDataManager::GetAdvertisingId() const {
    return GetString(ADVERTISING_ID, "");
}
void QVDataManager::SetAdvertisingId(const std::string& id) {
    SetString(ADVERTISING_ID, id);
}

bool QVDataManager::GetVibration() const {
    return GetInt(VIBRATION, DEFAULT_VIBRATION) == 1;
}
bool QVDataManager::GetSoundEffect() const {
    return GetInt(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) == 1;
}
bool QVDataManager::GetSoundMusic() const {
    return GetInt(SOUNDMUSIC, DEFAULT_SOUNDMUSIC) == 1;
}
void QVDataManager::SetVibration(bool enable) {
    SetInt(VIBRATION, enable ? 1 : 0);
}
void QVDataManager::SetSoundEffect(bool enable) {
    SetInt(SOUNDEFFECT, enable ? 1 : 0);
}
void QVDataManager::SetSoundMusic(bool enable) {
    SetInt(SOUNDMUSIC, enable ? 1 : 0);
}
void QVDataManager::ToggleVibration() {
    Toggle(VIBRATION, DEFAULT_VIBRATION);
}
void QVDataManager::ToggleSoundEffect() {
    Toggle(SOUNDEFFECT, DEFAULT_SOUNDEFFECT);
}
void QVDataManager::ToggleSoundMusic() {
    Toggle(SOUNDMUSIC, DEFAULT_SOUNDMUSIC);
}

void QVDataManager::Toggle(const char* key, int defaultValue) {
    SetInt(key, GetInt(key, defaultValue) == 1 ? 0 : 1);
}

std::map<std::string, double> QVDataManager::GetKorrinRevenue() const {
    return GetObject<std::map<std::string, double>>(KORRIN_REVENUE, "{}");
}

void QVDataManager::SetKorrinRevenue(const std::map<std::string, double>& revenues) {
    SetObject(KORRIN_REVENUE, revenues);
}

std::string QVDataManager::GetLanguage() const {
    return GetString(LANGUAGE, "EN");
}
void QVDataManager::SetLanguage(const std::string& lang) {
    SetString(LANGUAGE, lang);
}
bool QVDataManager::HasLanguage() const {
    return HasKey(LANGUAGE);
}

bool QVDataManager::GetGdprAds() const {
    return GetBool(GDPR_ADS, true);
}
bool QVDataManager::GetGdprAnalytics() const {
    return GetBool(GDPR_ANALYTICS, true);
}
void QVDataManager::SetGdprAds(bool consent) {
    SetBool(GDPR_ADS, consent);
}
void QVDataManager::SetGdprAnalytics(bool analytics) {
    SetBool(GDPR_ANALYTICS, analytics);
}

int QVDataManager::GetCount(const char* key) const {
    return engine::Mathf::ClampInt(GetInt(key, 0), 0, MAX_COUNT);
}
int QVDataManager::GetInterstitialsNb() const {
    return GetCount(INTERSTITIALS_NB);
}
int QVDataManager::GetRewardedsNb() const {
    return GetCount(REWARDEDS_NB);
}
int QVDataManager::GetLevelPlayed() const {
    return GetCount(LEVEL_PLAYED);
}
int QVDataManager::GetLevelWon() const {
    return GetCount(LEVEL_WON);
}

int QVDataManager::Increment(const char* key) {
    const int value = engine::Mathf::AddClamped(GetCount(key), 1, 0, MAX_COUNT);
    SetInt(key, value);
    return value;
}

void QVDataManager::IncrementInterstitialsNb() {
    CheckMmpEvent(Increment(INTERSTITIALS_NB), interstitialsWatchedMilestones, "_interstitials_watched");
}

void QVDataManager::IncrementRewardedsNb() {
    CheckMmpEvent(Increment(REWARDEDS_NB), rewardedsWatchedMilestones, "_rewardeds_watched");
}

void QVDataManager::IncrementLevelPlayed(bool win) {
    CheckMmpEvent(Increment(LEVEL_PLAYED), levelPlayedMilestones, "_level_played");
    if (win) CheckMmpEvent(Increment(LEVEL_WON), _levelsReachedMilestones, "_level_reached");
    SendEvent("level_finished");
}

void QVDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones,
                                  const std::string& endString) {
    if (std::find(milestones.begin(), milestones.end(), value) == milestones.end()) return;
    SendEvent(std::to_string(value) + endString);
}

void QVDataManager::SendEvent(const std::string& name) {
    if (QVManager* hub = qvManager()) {
        if (MmpManager* mmp = hub->mmpManager.Get()) mmp->SendEvent(name);
    }
    if (auto* analytics = services::Find<services::IAnalyticsSdk>()) analytics->LogEvent("qv_" + name);
}

int64_t QVDataManager::GetTimestamp() {
    return SdkClock::NowUnixSeconds();
}

int64_t QVDataManager::GetStoredTimestamp() const {
    return GetInt64(TIMESTAMP, 0);
}

int64_t QVDataManager::GetDiffTimestamp() const {
    return GetTimestamp() - GetStoredTimestamp();
}
