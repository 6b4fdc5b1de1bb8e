/*
 * Builds one session record step by step and hands it over as JSON when the application pauses or
 * quits. GetSession creates the record on demand, so an event arriving before Start still has a
 * place to go. Game, event and ad calls fill it, while Update gathers frame times in separate
 * members that SessionEnd turns into totals. SessionEnd then posts the record if allowed and drops
 * it, and the next resume opens another. The index _gameD points into the current session's games
 * and is valid only while that session lives.
 */
#include "publisher/analytics_manager.h"

#include <cmath>
#include <random>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/system_info.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/device_info.h"
#include "publisher/mmp_manager.h"
#include "publisher/qv_config.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/request_manager.h"
#include "publisher/tenjin_manager.h"

namespace {

// Nearest whole number, halves to even.
int RoundEven(double value) {
    // nearbyint follows the current rounding mode, by default nearest with ties to even: 2.5 gives
    // 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// Frames per second as a whole number: 600 frames in 10.1 seconds give 59. With no frames or no
// time the result is 0, which avoids dividing by zero, for example when no ad was shown.
int Rate(int frames, double seconds) {
    return frames > 0 && seconds > 0 ? RoundEven(frames / seconds) : 0;
}

}  // namespace

double AnalyticsManager::Now() {
    return engine::Time::UnscaledTime();
}

// Takes a start time in seconds from Now() and returns the elapsed milliseconds, cut to a whole
// number: 2.5 seconds give 2500.
int AnalyticsManager::GetPlaytime(double t) const {
    return static_cast<int>((Now() - t) * 1000);
}

std::string AnalyticsManager::CreateGUIDV4() {
    // Not the game's seeded random: session keys must differ between players
    // and runs, and drawing them must not shift the game's own draws.
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string guid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : guid) {
        const auto r = static_cast<unsigned>(generator() & 15);
        if (c == 'x') {
            c = HEX[r];
        } else if (c == 'y') {
            // The variant digit must be 8, 9, a or b, so only the two low bits of the draw count:
            // 14 & 3 is 2, which gives index 10, an 'a'. The dashes and the version digit 4 match
            // neither branch and stay.
            c = HEX[8 + (r & 3)];
        }
    }
    return guid;
}

// ---- set-up -----------------------------------------------------------------

void AnalyticsManager::Start() {
    // The device and game fields are filled once here and reused by later sessions; SessionEnd
    // refreshes only the advertising identifier and, when posting, the test sample.
    FillAppData();
    if (!_appData.session) {
        GetSession();
        DebugSession();
    }
    // From here on OnApplicationPause takes effect; pause calls before Start are ignored.
    _onStart = true;
}

void AnalyticsManager::FillAppData() {
    const DeviceInfo& device = DeviceInfo::Current();
    const auto& system = engine::SystemInfo::Get();
    QVManager* hub = qvManager();
    _appData.device_key = QVConfig::deviceKey();
    _appData.device_platform = RequestManager::GetDevicePlatform();
    _appData.device_advertising_id = hub && hub->dataManager ? hub->dataManager->GetAdvertisingId() : "";
    _appData.device_model = device.model;
    _appData.device_os_version = device.operatingSystem;
    _appData.device_memory_size = system.systemMemorySize;
    _appData.device_processor_count = system.processorCount;
    _appData.device_processor_frequency = system.processorFrequency;
    _appData.device_processor_type = system.processorType;
    _appData.game_key = hub && hub->qvConfig ? hub->qvConfig->gameQvId : "";
    _appData.game_version = device.appVersion;
    // The stored sample only: drawing it here would take a number from the
    // game's random stream at start-up (it is drawn when a record is posted).
    _appData.game_ab_testing = ABTestingManager::GetSample();
    _appData.sdk_version = QVConfig::VERSION;
}

// Returns the current session, opening one if there is none. The reference must not be kept past
// SessionEnd, which drops the session.
SessionData& AnalyticsManager::GetSession() {
    QVManager* hub = qvManager();
    if (!_appData.session) {
        auto session = std::make_unique<SessionData>();
        _sessionPlaytime = Now();
        session->key = CreateGUIDV4();
        session->bundleID = DeviceInfo::Current().appId;
        const QVConfig* config = hub && hub->qvConfig ? hub->qvConfig.get() : nullptr;
        // Adjust wins when both flags are set.
        session->mmp = !config ? "" : config->MmpAdjust ? "ADJUST" : config->MmpTenjin ? "TENJIN" : "";
        session->mediation = "APPLOVIN";
        session->installerName = engine::SystemInfo::Get().installerName;
        _appData.session = std::move(session);
        warnedFull = false;
    }
    MmpManager* mmp = hub ? hub->mmpManager.Get() : nullptr;
    TenjinManager* tenjin = mmp ? mmp->tenjinManager.Get() : nullptr;
    // Set again on every call, not just at creation, so attribution data that arrives after the
    // session opened still gets into it.
    if (tenjin) _appData.session->tenjin = tenjin->tenjinData;
    return *_appData.session;
}

// ---- games and events ---------------------------------------------------------

void AnalyticsManager::OnGameStarted(int level) {
    SessionData& session = GetSession();
    // A game still open when the next one starts gets its playtime here and keeps the status
    // START.
    if (_gameD >= 0) session.games[_gameD].playtime = GetPlaytime(_gamePlaytime);
    _gameD = -1;
    gameOpen = true;
    // nb_start counts games started but not finished, since OnGameFinished takes one off: three
    // starts, one win and one loss leave 1, 1 and 1.
    session.nb_start += 1;
    _gamePlaytime = Now();
    if (!Full(session.games.size(), MAX_RECORDS, "games")) {
        session.games.push_back(GameData{level, 0, "START", 0});
        _gameD = static_cast<int>(session.games.size()) - 1;
    }
    DebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, float score) {
    // A finish without an open game is ignored. That includes a game begun before a pause, because
    // SessionEnd closed it along with its session.
    if (!gameOpen || !_appData.session) return;
    SessionData& session = GetSession();
    session.nb_start -= 1;
    session.nb_win += win ? 1 : 0;
    session.nb_lose += win ? 0 : 1;
    // A game past the record bound is counted without a record.
    if (_gameD >= 0) {
        GameData& game = session.games[_gameD];
        game.score = score;
        game.playtime = GetPlaytime(_gamePlaytime);
        game.status = win ? "WIN" : "LOSE";
    }
    _gameD = -1;
    gameOpen = false;
    DebugSession();
}

void AnalyticsManager::AddEvent(const std::string& key, int amount) {
    auto& events = GetSession().events;
    for (auto& [name, count] : events) {
        if (name == key) {
            count += amount;
            DebugSession();
            return;
        }
    }
    // The limit is tested only for a new name, so names already listed keep counting when the list
    // is full.
    if (Full(events.size(), MAX_EVENT_NAMES, "event names")) return;
    events.emplace_back(key, amount);
    DebugSession();
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
    if (key < 0 || key > 15) return;
    AddEvent("custom_event_" + std::to_string(key), amount);
}

// Any kind other than interstitial or rewarded is filed under banners.
void AnalyticsManager::AddAd(AdKind kind, const AdData& ad) {
    SessionData& session = GetSession();
    std::vector<AdData>& list = kind == AdKind::Interstitial ? session.ads_interstitial
                                : kind == AdKind::Rewarded   ? session.ads_rewarded
                                                             : session.ads_banner;
    if (!Full(list.size(), MAX_RECORDS, "ad impressions")) list.push_back(ad);
}

// Tells whether a list has reached its limit. One flag serves games, events and ads alike, so a
// session logs at most one warning, for whichever list fills first; GetSession clears it for the
// next session.
bool AnalyticsManager::Full(size_t count, size_t limit, const char* what) {
    if (count < limit) return false;
    if (!warnedFull) {
        engine::Log::Warning(std::string("[Brevlin][Analytics] the session holds its most ") + what +
                             "; later ones are not recorded");
        warnedFull = true;
    }
    return true;
}

// ---- frame rates ----------------------------------------------------------------

void AnalyticsManager::Update() {
    // Unscaled time keeps running while a full-screen ad holds the time scale at 0, so ad frames
    // still have a duration.
    const double dt = engine::Time::UnscaledDeltaTime();
    // The first TIME_LOAD_NB frames count as load time and stay out of the frame rates, which slow
    // start-up frames would pull down.
    if (_timeNb < TIME_LOAD_NB) {
        _timeLoad += dt;
        _timeNb += 1;
        return;
    }
    if (fullscreenAdVisible) {
        _fpsAdsTime += dt;
        _fpsAdsNb += 1;
    } else {
        _fpsNoAdsTime += dt;
        _fpsNoAdsNb += 1;
    }
}

int AnalyticsManager::GetFps() const {
    // Divides summed frames by summed time instead of averaging the two rates: 540 frames in 9
    // seconds plus 30 in 1 second give 57, not 45.
    return Rate(_fpsNoAdsNb + _fpsAdsNb, _fpsNoAdsTime + _fpsAdsTime);
}
int AnalyticsManager::GetFpsNoAds() const {
    return Rate(_fpsNoAdsNb, _fpsNoAdsTime);
}
int AnalyticsManager::GetFpsAds() const {
    return Rate(_fpsAdsNb, _fpsAdsTime);
}

// ---- the session's end ------------------------------------------------------------

void AnalyticsManager::SessionEnd() {
    // Makes a second call harmless: quitting after a pause finds no session and posts nothing.
    if (!_appData.session) return;
    QVManager* hub = qvManager();
    QVDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    _appData.device_advertising_id = data ? data->GetAdvertisingId() : "";
    SessionData& session = GetSession();
    session.is_first = hub && hub->IsFirstTimeAppLaunched();
    session.playtime = GetPlaytime(_sessionPlaytime);
    session.time_load = RoundEven(_timeLoad);
    session.time_ads = RoundEven(_fpsAdsTime);
    session.time_no_ads = RoundEven(_fpsNoAdsTime);
    session.fps = GetFps();
    session.fps_ads = GetFpsAds();
    session.fps_no_ads = GetFpsNoAds();
    session.app_tracking_status = "";  // no tracking prompt on this platform
    session.push_notif_status = "";
    // A record still open has playtime 0, so a game interrupted by the session's end gets its time
    // so far and keeps the status START.
    if (_gameD >= 0 && session.games[_gameD].playtime == 0)
        session.games[_gameD].playtime = GetPlaytime(_gamePlaytime);

    // Only a player who agreed to analytics is reported, and only where there is an address.
    RequestManager* requests = hub ? hub->requestManager.Get() : nullptr;
    const bool consent = hub && hub->AnalyticsConsent();
    if (consent && requests && RequestManager::IsConfigured()) {
        // The player's sample is requested only when a post will follow, and before GetAppJson so
        // that the body contains it.
        if (hub->abTestingManager) _appData.game_ab_testing = hub->abTestingManager->GetPlayerSample();
        requests->SendPost(requests->GetUrlEmpty(SESSION_PATH), GetAppJson(), nullptr);
    }

    // Logging must come before the reset, as DebugSession prints nothing without a session.
    DebugSession();
    _appData.session.reset();
    _gameD = -1;
    gameOpen = false;
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (!_onStart) return;
    if (paused) {
        SessionEnd();
    } else if (!_appData.session) {
        // Resuming opens a fresh session with a new key, unless something has already opened one.
        GetSession();
        DebugSession();
    }
}

void AnalyticsManager::OnApplicationQuit() {
    BaseManager::OnApplicationQuit();
    SessionEnd();
}

// ---- JSON -------------------------------------------------------------------------

std::string AnalyticsManager::GetSessionJson() {
    return GetSession().ToJson().dump();
}

std::string AnalyticsManager::GetAppJson() const {
    // Compact output. The replace handler swaps invalid UTF-8, say in a device name, for the
    // replacement character, where the default handler would throw and lose the post.
    return _appData.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsManager::DebugSession() {
    // Testing the session first keeps GetSession below from opening one merely for the log.
    if (!SHOW_DEBUG || !_appData.session) return;
    // The log line leaves out what identifies the player: the session key
    // and the attribution record (which holds the advertising identifier).
    nlohmann::ordered_json session = GetSession().ToJson();
    session.erase("key");
    session.erase("tenjin");
    engine::Log::Debug("DebugSession " + session.dump());
}
