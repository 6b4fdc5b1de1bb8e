#include "publisher/qv_manager.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/ads_manager.h"
#include "publisher/analytics_manager.h"
#include "publisher/device_info.h"
#include "publisher/fb_manager.h"
#include "publisher/gdpr_manager.h"
#include "publisher/i18n_manager.h"
#include "publisher/mmp_manager.h"
#include "publisher/no_internet_manager.h"
#include "publisher/push_notification_manager.h"
#include "publisher/qv_data_manager.h"
#include "publisher/rate_manager.h"
#include "publisher/request_manager.h"
#include "publisher/sdk_clock.h"
#include "publisher/setting_manager.h"
#include "publisher/sound_manager.h"
#include "publisher/vibration_manager.h"

engine::Ref<QVManager> QVManager::instance;

void QVManager::Awake() {
    if (instance && instance.Get() != this) {
        // A later scene's copy of the hub: switched off at once so that none of
        // its managers starts, and removed at the end of the frame (freeing it
        // here would pull the object away under its own creation step).
        gameObject().SetActive(false);
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    BaseManager::Awake();
    QVMANAGER = this;
    engine::DontDestroyOnLoad(gameObject());
    if (!qvConfig) {
        QVConfig::LogWarning("[QVManager] no settings asset assigned; defaults are used");
        qvConfig = std::make_shared<QVConfig>();
    }

    FindManagers();

    const int launchCount = engine::Mathf::AddClamped(GetPlayerLaunchCount(), 1, 0, QVDataManager::MAX_COUNT);
    engine::PlayerPrefs::SetInt(PLAYER_LAUNCH_COUNT, launchCount);
    QueueLaunchMilestone(launchCount);
    QueueRetentionMilestone(1);

    // Release builds run without the SDK's debug logs, whatever the milestones decided.
    if (!DeviceInfo::Current().testBuild) {
        qvConfig->activeLogs = QVLogCategories::None;
        qvConfig->ABDebugLog = false;
    }
    engine::Log::Info("[Brevlin] QVManager : Initialize !");
}

void QVManager::FindManagers() {
    engine::GameObject& go = gameObject();
    dataManager = go.GetComponentInChildren<QVDataManager>();
    abTestingManager = go.GetComponentInChildren<ABTestingManager>();
    adsManager = go.GetComponentInChildren<AdsManager>();
    analyticsManager = go.GetComponentInChildren<AnalyticsManager>();
    fbManager = go.GetComponentInChildren<FBManager>();
    gdprManager = go.GetComponentInChildren<GdprManager>(true);
    i18nManager = go.GetComponentInChildren<I18nManager>();
    mmpManager = go.GetComponentInChildren<MmpManager>();
    noInternetManager = go.GetComponentInChildren<NoInternetManager>();
    pushNotificationManager = go.GetComponentInChildren<PushNotificationManager>();
    rateManager = go.GetComponentInChildren<RateManager>();
    requestManager = go.GetComponentInChildren<RequestManager>();
    settingManager = go.GetComponentInChildren<SettingManager>(true);
    soundManager = go.GetComponentInChildren<SoundManager>();
    vibrationManager = go.GetComponentInChildren<VibrationManager>();
}

void QVManager::QueueLaunchMilestone(int launchCount) {
    if (launchCount == LAUNCH_MILESTONE) SendWhenMmpsStart(std::to_string(LAUNCH_MILESTONE) + "_game_launch");
}

void QVManager::QueueRetentionMilestone(int day) {
    const std::string flag = PLAYER_RETENTION_D + std::to_string(day);
    if (engine::PlayerPrefs::GetInt(flag, 0) == 1) return;
    if (!IsRetentionDay(day)) return;
    // The flag is stored once the event went out: a launch whose providers
    // never start (no ad units, no consent yet) leaves the milestone to the
    // next launch of that day.
    SendWhenMmpsStart("retention_d" + std::to_string(day), [flag] { engine::PlayerPrefs::SetInt(flag, 1); });
}

bool QVManager::IsRetentionDay(int day) {
    const std::string today = SdkClock::TodayIsoUtc();
    std::string firstDay = engine::PlayerPrefs::GetString(PLAYER_FIRST_DAY, NO_DATE);
    if (firstDay == NO_DATE) {
        engine::PlayerPrefs::SetString(PLAYER_FIRST_DAY, today);
        firstDay = today;
    }
    const auto first = SdkClock::ParseIsoDate(firstDay);
    if (!first) {
        engine::Log::Warning("[Brevlin] stored first day \"" + firstDay +
                             "\" is not a date; no retention milestone");
        return false;
    }
    const auto now = SdkClock::ParseIsoDate(today);
    return now && *first + day == *now;
}

void QVManager::SendWhenMmpsStart(std::string eventName, std::function<void()> sent) {
    MmpManager* mmp = mmpManager.Get();
    if (!mmp) return;
    engine::Ref<MmpManager> target = mmp;
    mmp->OnMmpsInit.Add(
        [target, eventName = std::move(eventName), sent = std::move(sent)] {
            MmpManager* m = target.Get();
            if (!m) return;
            m->SendEvent(eventName);
            if (sent) sent();
        },
        this);
}

void QVManager::OnGameStarted(int level) {
    if (hasGameStarted) return;
    hasGameStarted = true;
    if (AnalyticsManager* analytics = analyticsManager.Get()) analytics->OnGameStarted(level);
    const int games = engine::Mathf::ClampInt(engine::PlayerPrefs::GetInt(PLAYER_GAME_COUNT, 0), 0,
                                              QVDataManager::MAX_COUNT);
    engine::PlayerPrefs::SetInt(PLAYER_GAME_COUNT,
                                engine::Mathf::AddClamped(games, 1, 0, QVDataManager::MAX_COUNT));
}

void QVManager::OnGameFinished(bool levelComplete, float score) {
    if (!hasGameStarted) return;
    hasGameStarted = false;
    if (AnalyticsManager* analytics = analyticsManager.Get()) analytics->OnGameFinished(levelComplete, score);
    if (QVDataManager* data = dataManager.Get()) data->IncrementLevelPlayed(levelComplete);
    // The prompt package decides whether this finished level brings up its prompt.
    if (RateManager* rate = rateManager.Get()) rate->OnGameFinished(levelComplete);
}

bool QVManager::AnalyticsConsent() const {
    QVDataManager* data = dataManager.Get();
    if (!data) return false;
    AdsManager* ads = adsManager.Get();
    if (!data->HasGdprAnswer() && ads && ads->ConsentQuestionPending()) return false;
    return data->GetGdprAnalytics();
}

bool QVManager::IsFirstTimeAppLaunched() const {
    return GetPlayerLaunchCount() == 1;
}

int QVManager::GetPlayerLaunchCount() const {
    return engine::Mathf::ClampInt(engine::PlayerPrefs::GetInt(PLAYER_LAUNCH_COUNT, 0), 0,
                                   QVDataManager::MAX_COUNT);
}
