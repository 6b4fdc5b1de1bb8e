#pragma once

#include <string>

#include "publisher/analytics_records.h"
#include "publisher/base_manager.h"

// One analytics record per application session (start or resume to pause or
// quit): the device, the game, the games played, counted events, load time,
// frame rates with and without advertisements, paid impressions and the
// install attribution. The session is posted to the publisher's service when
// it ends, if the player agreed to analytics and an address is configured.
class AnalyticsManager : public BaseManager {
public:
    static inline bool SHOW_DEBUG = false;
    static constexpr int TIME_LOAD_NB = 10;
    static constexpr const char* SESSION_PATH = "analytics/session";
    // A long session keeps at most this many games and impressions of each
    // kind, and this many event names; later ones are dropped.
    static constexpr size_t MAX_RECORDS = 1000;
    static constexpr size_t MAX_EVENT_NAMES = 64;

    void OnGameStarted(int level);
    void OnGameFinished(bool win, float score);
    void AddEvent(const std::string& key, int amount);
    void AddCustomEvent(int key, int amount);
    void InterstitialShow() { AddEvent("interstitial_show", 1); }
    void InterstitialClick() { AddEvent("interstitial_click", 1); }
    void RewardedShow() { AddEvent("rewarded_show", 1); }
    void RewardedClick() { AddEvent("rewarded_click", 1); }
    void BannerShow() { AddEvent("banner_show", 1); }
    void BannerClick() { AddEvent("banner_click", 1); }

    void AddAd(AdKind kind, const AdData& ad);
    // Told by the ads manager: frames are counted with or without an ad on screen.
    void SetFullscreenAdVisible(bool visible) { fullscreenAdVisible = visible; }

    SessionData& GetSession();
    bool HasSession() const { return _appData.session != nullptr; }
    std::string GetSessionJson();
    std::string GetAppJson() const;
    int GetPlaytime(double t) const;
    static std::string CreateGUIDV4();

    // Ends the session: fills its totals, posts it (with consent and an
    // address) and clears it. Called on pause and at quit.
    void SessionEnd();

    int GetFps() const;
    int GetFpsNoAds() const;
    int GetFpsAds() const;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void FillAppData();
    void DebugSession();
    bool Full(size_t count, size_t limit, const char* what);
    static double Now();

    bool _onStart = false;
    AppData _appData;
    int _gameD = -1;        // the open game record's index in the session's games
    bool gameOpen = false;  // a game started in this session and not finished
    double _gamePlaytime = 0;
    double _sessionPlaytime = 0;
    // Seconds in double: a float sum of hours of frame times drifts by seconds.
    double _timeLoad = 0;
    int _timeNb = 0;
    double _fpsNoAdsTime = 0;
    int _fpsNoAdsNb = 0;
    double _fpsAdsTime = 0;
    int _fpsAdsNb = 0;
    bool warnedFull = false;
    bool fullscreenAdVisible = false;
};
