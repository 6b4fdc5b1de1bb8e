#pragma once

#include <string>
#include <thread>

namespace engine {

struct SystemInfoValues {
    std::string deviceUniqueIdentifier = "desktop-0000";
    std::string deviceModel = "Desktop";
    std::string operatingSystem = "Linux";
    int systemMemorySize = 8192;  // MB
    std::string processorType = "x86_64";
    int processorCount = static_cast<int>(std::thread::hardware_concurrency());
    int processorFrequency = 0;  // MHz; 0 = not known
    std::string graphicsDeviceName = "Software Renderer";
    bool supportsInstancing = true;
    std::string applicationIdentifier = "com.ropeslide.game";
    std::string applicationVersion = "1.0.0";
    std::string productName = "ropeslide";
    std::string installerName = "desktop";
    std::string systemLanguage = "English";
    bool isTestBuild = true;
};

// Device and application facts game code asks about. Every value can be set
// from the command line or a settings file, so a test can pose as any device.
class SystemInfo {
public:
    using Values = SystemInfoValues;

    static const Values& Get() { return values; }
    static Values& Edit() { return values; }
    static void Reset() { values = Values{}; }

    static bool SupportsInstancing() { return values.supportsInstancing; }
    static const std::string& GraphicsDeviceName() { return values.graphicsDeviceName; }

private:
    static inline Values values;
};

}  // namespace engine
