/*
 * Assembles the persistent root object with its managers, screens and simulated services, and
 * passes the settings record on to them. Static keys and addresses are set first, then the objects
 * are created, then the components are added; waking happens when the build scope ends. Two orders
 * matter and differ: child objects follow the hub's look-up order, components follow the order in
 * which they must wake.
 */
#include "content/publisher/sdk_hub_builder.h"

#include "content/publisher/consent_panel_builder.h"
#include "content/publisher/cross_promo_builder.h"
#include "content/publisher/no_internet_builder.h"
#include "content/publisher/settings_panel_builder.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/adjust_manager.h"
#include "publisher/ads_manager.h"
#include "publisher/analytics_manager.h"
#include "publisher/fb_manager.h"
#include "publisher/firebase_manager.h"
#include "publisher/i18n_manager.h"
#include "publisher/i18n_resources_manager.h"
#include "publisher/mmp_manager.h"
#include "publisher/push_notification_manager.h"
#include "publisher/qv_config.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/rate_manager.h"
#include "publisher/request_manager.h"
#include "publisher/sound_manager.h"
#include "publisher/tenjin_manager.h"
#include "publisher/vibration_manager.h"
#include "services/sdk_services.h"

// Uses the record from QVConfig::Create and leaves all the work to the overload below.
engine::GameObject& BuildSdkHub(engine::Scene& scene) {
    return BuildSdkHub(scene, QVConfig::Create());
}

// Needs a current world and a record that is not null, since both are dereferenced straight away.
// The scope ends as the function returns, so the caller receives a hub whose active components are
// already awake.
engine::GameObject& BuildSdkHub(engine::Scene& scene, std::shared_ptr<QVConfig> config) {
    engine::World& world = *engine::World::Current();
    services::AddSimulatedServices(world);
    // Added only if the world has none yet, so a world that brings its own web requests keeps
    // them.
    if (!world.GetSystem<engine::net::WebRequests>()) world.AddSystem<engine::net::WebRequests>();

    // Keys and tokens go to the SDK layers from the settings, never from code.
    AdsManager::SDK_KEY = config->SdkKey;
    // These are static members: they are in place before any manager wakes, and building another
    // hub overwrites them for the whole process.
    AdsManager::DATA_PRIVACY_URL = config->DataPrivacyUrl;
    TenjinManager::API_KEY = config->TenjinApiKey;
    // The game API's addresses: an empty production address keeps the game offline.
    RequestManager::URL_PROD = config->UrlProd;
    RequestManager::URL_DEV = config->UrlDev;
    RequestManager::DEV_MODE = config->DevMode;

    // Everything is awoken together when the scope closes, in the order the
    // components are added: the hub first (its managers read it), and the
    // attribution manager before the ads manager, which starts the providers.
    engine::BuildScope scope;
    engine::GameObject& root = scene.CreateObject("QVManager");
    auto& hub = root.AddComponent<QVManager>();
    // Leaves `config` empty, so everything read from it has to come before this line.
    hub.qvConfig = std::move(config);

    // Children in the hub's look-up order.
    engine::GameObject& dataObject = scene.CreateObject("DataManager", &root.transform());
    // Creating all the children before adding components is what lets the two orders differ.
    // AdsManager, for example, is the third child and MmpManager the eighth, yet the component of
    // MmpManager is added first. A new manager needs a place in both orders.
    engine::GameObject& abObject = scene.CreateObject("ABTestingManager", &root.transform());
    engine::GameObject& adsObject = scene.CreateObject("AdsManager", &root.transform());
    engine::GameObject& analyticsObject = scene.CreateObject("AnalyticsManager", &root.transform());
    engine::GameObject& fbObject = scene.CreateObject("FBManager", &root.transform());
    engine::GameObject& gdprObject = scene.CreateObject("GdprManager", &root.transform());
    engine::GameObject& i18nObject = scene.CreateObject("I18nManager", &root.transform());
    engine::GameObject& mmpObject = scene.CreateObject("MmpManager", &root.transform());
    engine::GameObject& noInternetObject = scene.CreateObject("NoInternetManager", &root.transform());
    engine::GameObject& pushObject = scene.CreateObject("PushNotificationManager", &root.transform());
    engine::GameObject& rateObject = scene.CreateObject("RateManager", &root.transform());
    engine::GameObject& requestObject = scene.CreateObject("RequestManager", &root.transform());
    engine::GameObject& settingObject = scene.CreateObject("SettingManager", &root.transform());
    engine::GameObject& soundObject = scene.CreateObject("SoundManager", &root.transform());
    engine::GameObject& vibrationObject = scene.CreateObject("VibrationManager", &root.transform());

    dataObject.AddComponent<QVDataManager>();
    // The language is settled before any screen's text wakes and asks for its translation.
    engine::GameObject& tablesObject = scene.CreateObject("I18nResourcesManager", &i18nObject.transform());
    // Added before its tables component, so it also comes before it in the waking order; the
    // reference set on the next line is there by then, because nothing wakes until the scope ends.
    auto& i18n = i18nObject.AddComponent<I18nManager>();
    i18n.i18NResourcesManager = &tablesObject.AddComponent<I18nResourcesManager>();
    abObject.AddComponent<ABTestingManager>();
    requestObject.AddComponent<RequestManager>();
    analyticsObject.AddComponent<AnalyticsManager>();
    analyticsObject.AddComponent<FirebaseManager>();
    fbObject.AddComponent<FBManager>();
    // Comes after the language manager, as the panel is full of texts.
    BuildConsentPanel(scene, gdprObject);

    // The providers stay inactive until the attribution manager starts them.
    auto& mmp = mmpObject.AddComponent<MmpManager>();
    engine::GameObject& adjustObject = scene.CreateObject("AdjustManager", &mmpObject.transform());
    engine::GameObject& tenjinObject = scene.CreateObject("TenjinManager", &mmpObject.transform());
    mmp.adjustManager = &adjustObject.AddComponent<AdjustManager>();
    mmp.tenjinManager = &tenjinObject.AddComponent<TenjinManager>();
    // Both providers must be switched off before the scope ends, or they would wake with the rest
    // instead of waiting for the attribution manager.
    adjustObject.SetActive(false);
    tenjinObject.SetActive(false);

    // Must stay below the MmpManager block to keep the waking order described at the scope.
    auto& ads = adsObject.AddComponent<AdsManager>();
    engine::GameObject& overlay = scene.CreateObject("InterstitialOverlay", &adsObject.transform());
    // The loader is a child of the overlay, so hiding the overlay hides it as well. The banner is
    // a sibling and is shown independently.
    engine::GameObject& loader = scene.CreateObject("Loader", &overlay.transform());
    engine::GameObject& banner = scene.CreateObject("BannerPlaceholder", &adsObject.transform());
    ads.iInterstitial = &overlay;
    ads.iLoader = &loader;
    ads.iBanner = &banner;

    // Created after the fifteen managers, so it is the last child and does not shift their
    // positions in the look-up order.
    engine::GameObject& promoObject = scene.CreateObject("CrossPromo", &root.transform());
    BuildCrossPromoBox(scene, promoObject);

    BuildNoInternetScreen(scene, noInternetObject);
    pushObject.AddComponent<PushNotificationManager>();
    rateObject.AddComponent<RateManager>();
    soundObject.AddComponent<SoundManager>();
    vibrationObject.AddComponent<VibrationManager>();
    // This call leaves `settingObject` inactive, unlike the other manager objects under the root.
    BuildSettingsPanel(scene, settingObject);

    return root;
}
