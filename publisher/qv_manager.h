#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "publisher/base_manager.h"
#include "publisher/qv_config.h"

class QVDataManager;
class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class FBManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class PushNotificationManager;
class RateManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;

// The one persistent object through which the game reaches the publisher's
// services. Its children carry one manager each; it counts launches, queues
// the launch and day-1 retention milestones, and takes the game's level reports.
class QVManager : public BaseManager {
public:
    static engine::Ref<QVManager> instance;
    static inline engine::Ref<QVManager>& Instance = instance;

    static constexpr const char* PLAYER_LAUNCH_COUNT = "QV_PLAYER_LAUNCH_COUNT";
    static constexpr const char* PLAYER_GAME_COUNT = "QV_PLAYER_GAME_COUNT";
    static constexpr const char* PLAYER_FIRST_DAY = "QV_PLAYER_FIRST_DAY";
    static constexpr const char* PLAYER_RETENTION_D = "QV_PLAYER_RETENTION_D";
    static constexpr const char* NO_DATE = "NoDate";
    static constexpr int LAUNCH_MILESTONE = 20;

    // Authored: the SDK settings asset.
    std::shared_ptr<QVConfig> qvConfig;

    // Child managers, found once at creation in this order.
    engine::Ref<QVDataManager> dataManager;
    engine::Ref<ABTestingManager> abTestingManager;
    engine::Ref<AdsManager> adsManager;
    engine::Ref<AnalyticsManager> analyticsManager;
    engine::Ref<FBManager> fbManager;
    engine::Ref<GdprManager> gdprManager;
    engine::Ref<I18nManager> i18nManager;
    engine::Ref<MmpManager> mmpManager;
    engine::Ref<NoInternetManager> noInternetManager;
    engine::Ref<PushNotificationManager> pushNotificationManager;
    engine::Ref<RateManager> rateManager;
    engine::Ref<RequestManager> requestManager;
    engine::Ref<SettingManager> settingManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<VibrationManager> vibrationManager;

    bool HasGameStarted() const { return hasGameStarted; }

    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete, float score);
    bool IsFirstTimeAppLaunched() const;
    // Whether what identifies the player may be reported: the analytics
    // session, the analytics SDK's collection and the attribution provider.
    // The stored answer once the player gave one; before that, the default
    // only where no consent question is pending.
    bool AnalyticsConsent() const;
    int GetPlayerLaunchCount() const;

    void Awake() override;

private:
    void FindManagers();
    void QueueLaunchMilestone(int launchCount);
    void QueueRetentionMilestone(int day);
    bool IsRetentionDay(int day);
    // `sent` runs once the event has gone to the providers.
    void SendWhenMmpsStart(std::string eventName, std::function<void()> sent = {});

    bool hasGameStarted = false;
};
