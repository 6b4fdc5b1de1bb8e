/*
 * Plays the part of an ad SDK on a clock of its own. Calls are recorded, and the outcomes of
 * initialising, loading and showing are queued through After; AfterUpdate advances the clock,
 * ticks the overlay and runs the steps that have come due. Each format has a single state that
 * moves from loading to ready and, for full-screen ads, on to showing and back to empty. Both
 * full-screen formats share one overlay, and failures are driven by the settings.
 */
#include "services/simulated_ad_mediation.h"

#include <utility>

#include "engine/core/log.h"
#include "services/headless_ad_overlay.h"
#include "services/json_settings.h"

namespace services {

namespace {

constexpr const char* SOURCE = "ad mediation settings";
// Every duration is bounded: an ad that stays a day on screen never lets the next level start.
constexpr float MAX_SECONDS = 120;
constexpr int MAX_INJECTED = 1000000;

// Error codes in the range a mediation SDK uses for these cases.
constexpr int NO_FILL = 204;
constexpr int NOT_READY = -24;
constexpr int DISPLAY_FAILED = -23;
constexpr int INJECTED_LOAD_FAILURE = -1009;

// A missing or refused field keeps the value that out already holds. If the entry itself is not an
// object, ReadSetting returns without logging and the whole format stays at its defaults.
void ReadFormat(const nlohmann::json& json, const char* name, SimulatedFormatSettings& out) {
    auto it = json.find(name);
    if (it == json.end()) return;
    ReadSetting(*it, "showTime", out.showTime, SOURCE, 0.0f, MAX_SECONDS);
    ReadSetting(*it, "revenue", out.revenue, SOURCE, 0.0, 1000.0);
    ReadSetting(*it, "failLoads", out.failLoads, SOURCE, 0, MAX_INJECTED);
    ReadSetting(*it, "failDisplays", out.failDisplays, SOURCE, 0, MAX_INJECTED);
}

}  // namespace

AdMediationSettings AdMediationSettings::FromJson(const nlohmann::json& json) {
    AdMediationSettings s;
    if (!json.is_object()) {
        // Null counts as having no settings and stays silent; another non-object, such as an
        // array, gets a warning.
        if (!json.is_null())
            engine::Log::Warning("ad mediation settings: not a JSON object; defaults are used");
        return s;
    }
    ReadSetting(json, "initDelay", s.initDelay, SOURCE, 0.0f, MAX_SECONDS);
    ReadSetting(json, "countryCode", s.countryCode, SOURCE);
    ReadSetting(json, "consentDialogApplies", s.consentDialogApplies, SOURCE);
    ReadSetting(json, "fillRate", s.fillRate, SOURCE, 0.0f, 1.0f);
    ReadSetting(json, "loadDelay", s.loadDelay, SOURCE, 0.0f, MAX_SECONDS);
    ReadSetting(json, "rewardGranted", s.rewardGranted, SOURCE);
    ReadSetting(json, "network", s.networkName, SOURCE);
    ReadSetting(json, "seed", s.seed, SOURCE);
    ReadSetting(json, "recordFile", s.recordFile, SOURCE);
    ReadFormat(json, "banner", s.banner);
    ReadFormat(json, "interstitial", s.interstitial);
    ReadFormat(json, "rewarded", s.rewarded);
    return s;
}

// The seed is read from the member, because s has already been moved from. That relies on settings
// being declared before random in the class, as members are initialised in declaration order.
SimulatedAdMediation::SimulatedAdMediation(AdMediationSettings s)
    : settings(std::move(s)), random(settings.seed), overlay(std::make_unique<HeadlessAdOverlay>()) {
    recorder.SetFile(settings.recordFile);
    // The failure budgets are copied into the running state and counted down there, which leaves
    // the settings as they were read. The banner has no display budget because it never goes
    // through Show.
    banner.loadsLeftToFail = settings.banner.failLoads;
    interstitial.loadsLeftToFail = settings.interstitial.failLoads;
    interstitial.displaysLeftToFail = settings.interstitial.failDisplays;
    rewarded.loadsLeftToFail = settings.rewarded.failLoads;
    rewarded.displaysLeftToFail = settings.rewarded.failDisplays;
    pending.reserve(16);
    due.reserve(16);
}

void SimulatedAdMediation::SetOverlay(std::unique_ptr<IAdOverlay> o) {
    // A null overlay is ignored and the current one stays, since the other methods use the pointer
    // without checking it.
    if (o) overlay = std::move(o);
}

// ---- set-up ---------------------------------------------------------------

void SimulatedAdMediation::SetSdkKey(const std::string& key) {
    recorder.Record({{"call", "SetSdkKey"}, {"length", key.size()}});
}

void SimulatedAdMediation::SetUserId(const std::string& userId) {
    recorder.Record({{"call", "SetUserId"}, {"userId", userId}});
}

void SimulatedAdMediation::SetVerboseLogging(bool enabled) {
    recorder.Record({{"call", "SetVerboseLogging"}, {"enabled", enabled}});
}

void SimulatedAdMediation::Initialize() {
    recorder.Record({{"call", "Initialize"}});
    // A repeated call is still recorded but starts nothing. The initializing flag covers the time
    // until the delayed step sets initialized_.
    if (initialized_ || initializing) return;
    initializing = true;
    After(settings.initDelay, [this] {
        // Flags and configuration are complete before the event is raised, so a handler that
        // queries them already sees the final values.
        initializing = false;
        initialized_ = true;
        configuration.countryCode = settings.countryCode;
        configuration.consentDialogState =
            settings.consentDialogApplies ? ConsentDialogState::Applies : ConsentDialogState::DoesNotApply;
        recorder.Record({{"event", "Initialized"}, {"countryCode", configuration.countryCode}});
        initialized.Invoke(configuration);
    });
}

void SimulatedAdMediation::SetHasUserConsent(bool consent) {
    hasUserConsent = consent;
    recorder.Record({{"call", "SetHasUserConsent"}, {"consent", consent}});
}

void SimulatedAdMediation::SetIsAgeRestrictedUser(bool restricted) {
    recorder.Record({{"call", "SetIsAgeRestrictedUser"}, {"restricted", restricted}});
}

// ---- banner ---------------------------------------------------------------

void SimulatedAdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    recorder.Record(
        {{"call", "CreateBanner"},
         {"adUnitId", adUnitId},
         {"position", position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"}});
    Load(AdFormat::Banner, adUnitId);
}

void SimulatedAdMediation::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    // There is one placement for all banner units. MakeInfo reads it when a load finishes, so a
    // placement set right after CreateBanner still reaches that banner's loaded event.
    bannerPlacement = placement;
    recorder.Record({{"call", "SetBannerPlacement"}, {"adUnitId", adUnitId}, {"placement", placement}});
}

void SimulatedAdMediation::ShowBanner(const std::string& adUnitId) {
    // Visibility is kept apart from loading: it can be set before the banner is ready, and
    // SimulateClick asks for both.
    bannerShown = true;
    recorder.Record({{"call", "ShowBanner"}, {"adUnitId", adUnitId}});
}

void SimulatedAdMediation::HideBanner(const std::string& adUnitId) {
    bannerShown = false;
    recorder.Record({{"call", "HideBanner"}, {"adUnitId", adUnitId}});
}

// ---- full-screen ads --------------------------------------------------------

void SimulatedAdMediation::LoadInterstitial(const std::string& adUnitId) {
    recorder.Record({{"call", "LoadInterstitial"}, {"adUnitId", adUnitId}});
    Load(AdFormat::Interstitial, adUnitId);
}

bool SimulatedAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    const FormatState& s = State(AdFormat::Interstitial);
    // A format holds one ad at a time, so a ready ad counts only for the unit it was loaded for.
    return s.ready && s.adUnitId == adUnitId;
}

void SimulatedAdMediation::ShowInterstitial(const std::string& adUnitId) {
    recorder.Record({{"call", "ShowInterstitial"}, {"adUnitId", adUnitId}});
    Show(AdFormat::Interstitial, adUnitId);
}

void SimulatedAdMediation::LoadRewardedAd(const std::string& adUnitId) {
    recorder.Record({{"call", "LoadRewardedAd"}, {"adUnitId", adUnitId}});
    Load(AdFormat::Rewarded, adUnitId);
}

bool SimulatedAdMediation::IsRewardedAdReady(const std::string& adUnitId) const {
    const FormatState& s = State(AdFormat::Rewarded);
    return s.ready && s.adUnitId == adUnitId;
}

void SimulatedAdMediation::ShowRewardedAd(const std::string& adUnitId) {
    recorder.Record({{"call", "ShowRewardedAd"}, {"adUnitId", adUnitId}});
    Show(AdFormat::Rewarded, adUnitId);
}

void SimulatedAdMediation::ShowMediationDebugger() {
    recorder.Record({{"call", "ShowMediationDebugger"}});
    auto line = [](const char* name, const FormatState& s) {
        return std::string(name) + " unit \"" + s.adUnitId + "\": " +
               (s.showing   ? "showing"
                : s.ready   ? "ready"
                : s.loading ? "loading"
                            : "empty");
    };
    engine::Log::Info(std::string("Mediation debugger: ") +
                      (initialized_ ? "initialised" : "not initialised") + ", network " +
                      settings.networkName + ", country " + configuration.countryCode);
    engine::Log::Info("Mediation debugger: " + line("banner", banner) + (bannerShown ? " (shown)" : ""));
    engine::Log::Info("Mediation debugger: " + line("interstitial", interstitial));
    engine::Log::Info("Mediation debugger: " + line("rewarded", rewarded));
}

// A banner can be clicked only when it is both loaded and shown, a full-screen ad only while its
// showing flag is set. In other states nothing is recorded or raised.
void SimulatedAdMediation::SimulateClick(AdFormat format) {
    FormatState& s = State(format);
    AdInfo info = MakeInfo(format, s.adUnitId);
    if (format == AdFormat::Banner) {
        if (!bannerShown || !s.ready) return;
        RecordEvent("Clicked", format, s.adUnitId);
        bannerEvents.clicked.Invoke(s.adUnitId, info);
        return;
    }
    if (!s.showing) return;
    RecordEvent("Clicked", format, s.adUnitId);
    Events(format).clicked.Invoke(s.adUnitId, info);
}

// ---- the simulation ---------------------------------------------------------

void SimulatedAdMediation::Load(AdFormat format, const std::string& adUnitId) {
    FormatState& s = State(format);
    // While this format is loading or showing, a further request is dropped without an event, even
    // one for a different unit.
    if (s.loading || s.showing) return;
    // The same unit is already loaded, so no second loaded event follows. A different unit
    // replaces the ready ad.
    if (s.ready && s.adUnitId == adUnitId) return;
    s.adUnitId = adUnitId;
    s.ready = false;
    s.loading = true;
    After(settings.loadDelay, [this, format, adUnitId] {
        FormatState& st = State(format);
        // Cleared before any event goes out, so that a loadFailed handler can ask for a new load
        // at once; with the flag still set, Load would drop that request.
        st.loading = false;
        AdError error;
        // Injected failures are spent before the random draw: with failLoads at 2, the first two
        // loads fail whatever the fill rate is, and they use up no random number.
        if (st.loadsLeftToFail > 0) {
            --st.loadsLeftToFail;
            error = {INJECTED_LOAD_FAILURE, "injected load failure"};
        } else if (random.NextFloat() >= settings.fillRate) {
            // A draw equal to the fill rate also misses: at a rate of 0.5, a draw of 0.5 fails and
            // 0.49 fills.
            error = {NO_FILL, "no fill"};
        }
        if (error.code != 0) {
            recorder.Record({{"event", "LoadFailed"},
                             {"format", AdFormatName(format)},
                             {"adUnitId", adUnitId},
                             {"code", error.code}});
            if (format == AdFormat::Banner) {
                bannerEvents.loadFailed.Invoke(adUnitId, error);
            } else {
                Events(format).loadFailed.Invoke(adUnitId, error);
            }
            return;
        }
        // Set ahead of the event, so a loaded handler may show the ad straight away.
        st.ready = true;
        AdInfo info = MakeInfo(format, adUnitId);
        RecordEvent("Loaded", format, adUnitId);
        if (format == AdFormat::Banner) {
            bannerEvents.loaded.Invoke(adUnitId, info);
            // A banner is paid per loaded impression.
            RecordEvent("RevenuePaid", format, adUnitId);
            bannerEvents.revenuePaid.Invoke(adUnitId, info);
        } else {
            Events(format).loaded.Invoke(adUnitId, info);
        }
    });
}

void SimulatedAdMediation::Show(AdFormat format, const std::string& adUnitId) {
    FormatState& s = State(format);
    AdInfo info = MakeInfo(format, adUnitId);
    AdError error;
    // The overlay is checked as well as this format's own state, because an ad of the other
    // full-screen format may be occupying it.
    if (!s.ready || s.adUnitId != adUnitId || s.showing || overlay->IsShowing()) {
        error = {NOT_READY, "ad not ready"};
    } else if (s.displaysLeftToFail > 0) {
        // Reached only with a ready ad, so requests that came too early do not use up the injected
        // failures.
        --s.displaysLeftToFail;
        s.ready = false;  // the failed ad is used up, as a real SDK drops it
        error = {DISPLAY_FAILED, "injected display failure"};
    }
    if (error.code != 0) {
        // Queued even without a delay, so the caller hears of the failure from AfterUpdate and not
        // inside its own call. The captures are copies because the caller's string may be gone by
        // then.
        After(0, [this, format, adUnitId, error, info] {
            recorder.Record({{"event", "DisplayFailed"},
                             {"format", AdFormatName(format)},
                             {"adUnitId", adUnitId},
                             {"code", error.code}});
            Events(format).displayFailed.Invoke(adUnitId, error, info);
        });
        return;
    }
    // Both flags change now although the ad opens in a queued step, so a second Show or Load of
    // this format in between is turned away.
    s.ready = false;
    s.showing = true;
    After(0, [this, format, adUnitId, info] {
        ++impressions;
        RecordEvent("Displayed", format, adUnitId);
        // Displayed and revenuePaid go out before the overlay opens, so hidden follows them even
        // for a very short ad.
        Events(format).displayed.Invoke(adUnitId, info);
        RecordEvent("RevenuePaid", format, adUnitId);
        Events(format).revenuePaid.Invoke(adUnitId, info);
        overlay->Show(format, FormatSettings(format).showTime,
                      [this, format, adUnitId, info](bool watchedToEnd) {
                          // Cleared before the closing events, so a hidden handler can load the
                          // next ad at once.
                          State(format).showing = false;
                          // The reward needs a rewarded ad, a full countdown and the setting that
                          // grants it. It is raised before hidden, so a hidden handler can already
                          // know whether the reward was earned.
                          if (format == AdFormat::Rewarded && watchedToEnd && settings.rewardGranted) {
                              RecordEvent("RewardReceived", format, adUnitId);
                              Events(format).rewardReceived.Invoke(adUnitId, info);
                          }
                          recorder.Record({{"event", "Hidden"},
                                           {"format", AdFormatName(format)},
                                           {"adUnitId", adUnitId},
                                           {"watchedToEnd", watchedToEnd}});
                          Events(format).hidden.Invoke(adUnitId, info);
                      });
    });
}

void SimulatedAdMediation::AfterUpdate(float /*scaledDt*/, float unscaledDt) {
    // Unscaled time keeps loads and countdowns running while the game's own time is slowed or
    // stopped.
    now += unscaledDt;
    // Ticked before the queue is scanned: a zero-delay step queued by a close callback still runs
    // in this call, while an ad opened by a step below starts its countdown on the next one.
    overlay->Tick(unscaledDt);
    // Callbacks may queue further steps; those run in a later frame.
    due.clear();
    for (auto it = pending.begin(); it != pending.end();) {
        // The small slack absorbs rounding in the summed clock: a step due at 1 still runs when
        // now stands at 0.9999999999.
        if (it->due <= now + 1e-9) {
            // Moved out of pending before it runs, because After appends to that vector and would
            // invalidate the loop's iterator. Steps due in the same call run in the order they
            // were queued, not by due time.
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due)
        p.fn();
    due.clear();
}

void SimulatedAdMediation::After(double seconds, std::function<void()> fn) {
    // A negative delay counts as zero. With now at 12, a delay of 0.5 makes the step due at 12.5.
    pending.push_back({now + (seconds > 0 ? seconds : 0), std::move(fn)});
}

void SimulatedAdMediation::RecordEvent(const char* name, AdFormat format, const std::string& adUnitId) {
    recorder.Record({{"event", name}, {"format", AdFormatName(format)}, {"adUnitId", adUnitId}});
}

AdInfo SimulatedAdMediation::MakeInfo(AdFormat format, const std::string& adUnitId) const {
    AdInfo info;
    info.adUnitId = adUnitId;
    info.adFormat = std::string(AdFormatName(format));
    info.networkName = settings.networkName;
    info.networkPlacement = std::string(AdFormatName(format)) + "_placement";
    info.placement = format == AdFormat::Banner ? bannerPlacement : "";
    // Show builds the info before its queued step counts the impression: with 4 counted so far,
    // the next ad carries "sim-creative-4" in all its events. Banner loads do not raise the count.
    info.creativeId = "sim-creative-" + std::to_string(impressions);
    switch (format) {
        case AdFormat::Banner:
            info.revenue = settings.banner.revenue;
            break;
        case AdFormat::Interstitial:
            info.revenue = settings.interstitial.revenue;
            break;
        case AdFormat::Rewarded:
            info.revenue = settings.rewarded.revenue;
            break;
    }
    return info;
}

SimulatedAdMediation::FormatState& SimulatedAdMediation::State(AdFormat format) {
    // A value that is neither banner nor interstitial falls through to the rewarded state.
    return format == AdFormat::Banner ? banner : format == AdFormat::Interstitial ? interstitial : rewarded;
}

const SimulatedAdMediation::FormatState& SimulatedAdMediation::State(AdFormat format) const {
    return format == AdFormat::Banner ? banner : format == AdFormat::Interstitial ? interstitial : rewarded;
}

SimulatedFormatSettings& SimulatedAdMediation::FormatSettings(AdFormat format) {
    return format == AdFormat::Banner         ? settings.banner
           : format == AdFormat::Interstitial ? settings.interstitial
                                              : settings.rewarded;
}

FullscreenAdEvents& SimulatedAdMediation::Events(AdFormat format) {
    // Banners have their own event set, so callers branch on the format first; a banner passed in
    // here would get the interstitial events.
    return format == AdFormat::Rewarded ? rewardedEvents : interstitialEvents;
}

}  // namespace services
