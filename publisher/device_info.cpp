#include "publisher/device_info.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace {

DeviceInfo FromEnvironment() {
    DeviceInfo info;
    if (const char* id = std::getenv("ROPESLIDE_DEVICE_ID"); id && *id) info.uniqueId = id;
    if (const char* version = std::getenv("ROPESLIDE_APP_VERSION"); version && *version)
        info.appVersion = version;
    if (const char* ad = std::getenv("ROPESLIDE_ADVERTISING_ID"); ad && *ad) info.advertisingId = ad;
    if (const char* test = std::getenv("ROPESLIDE_TEST_BUILD"); test)
        info.testBuild = std::string_view(test) == "1";
    return info;
}

}  // namespace

void DeviceInfo::OpenUrl(const std::string& url) const {
    if (openUrl) {
        openUrl(url);
    } else {
        engine::Log::Info("Open URL: " + url);
    }
}

DeviceInfo& DeviceInfo::Current() {
    static DeviceInfo current = FromEnvironment();
    return current;
}

void DeviceInfo::Reset() {
    Current() = FromEnvironment();
}
