#pragma once

#include <functional>
#include <string>

// What the publisher's SDK needs to know about the device and the build. The
// values are plain fields so a test, a command-line option or the engine's
// device layer can pose as any device.
struct DeviceInfo {
    std::string uniqueId = HEADLESS_ID;
    std::string model = "desktop";
    std::string operatingSystem = "linux";
    std::string appId = "com.ropeslide.game";
    std::string appVersion = "1.0";
    // The advertising identifier the platform hands out ("" = none: a desktop has none).
    std::string advertisingId;
    // Installed from the editor or as a developer build: debug logs stay on.
    bool testBuild = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Opens an address in the browser; unset, the address is only logged.
    std::function<void(const std::string& url)> openUrl;

    void OpenUrl(const std::string& url) const;

    // The run's device. Starts from the defaults above, then the environment:
    // ROPESLIDE_DEVICE_ID, ROPESLIDE_APP_VERSION, ROPESLIDE_ADVERTISING_ID, ROPESLIDE_TEST_BUILD=1.
    static DeviceInfo& Current();
    // Back to the defaults and the environment.
    static void Reset();
    // This installation's own key: 32 hexadecimal digits kept in the file
    // "device_key" of the data folder, drawn at random (never from the game's
    // seeded stream) the first time or when the file holds no such key. A
    // folder that cannot be written still gets a key for this run.
    static std::string InstallKey(const std::string& dataDir);
    // What uniqueId defaults to when neither the environment nor an install key sets it.
    static constexpr const char* HEADLESS_ID = "headless-device";
};
