#pragma once

#include <functional>
#include <map>
#include <string>

namespace services {

class IAdMediation;

// An attribution provider opened with an API key that receives named events
// and the mediation SDK's impression revenue.
class IAttributionSdk {
public:
    using DeeplinkData = std::map<std::string, std::string>;

    virtual ~IAttributionSdk() = default;
    virtual void Connect(const std::string& apiKey) = 0;
    virtual bool IsConnected() const = 0;
    virtual void SendEvent(const std::string& name) = 0;
    // Opted out, the provider still counts events but sends nothing that
    // identifies the device. Before Connect, it applies from the first call.
    virtual void OptIn() = 0;
    virtual void OptOut() = 0;
    // The install's attribution, delivered once on the main thread some time later.
    virtual void GetDeeplink(std::function<void(const DeeplinkData&)> callback) = 0;
    // Hooks the provider onto the mediation SDK's paid impressions.
    virtual void SubscribeAdImpressions(IAdMediation& mediation) = 0;
};

// An install-attribution provider started from an app token.
class IInstallAttributionSdk {
public:
    struct Config {
        std::string appToken;
        bool production = true;
        bool allowSuppressLogLevel = true;
    };

    virtual ~IInstallAttributionSdk() = default;
    virtual void SetLogLevelSuppressed() = 0;
    virtual void Start(const Config& config) = 0;
    virtual bool IsStarted() const = 0;
};

}  // namespace services
