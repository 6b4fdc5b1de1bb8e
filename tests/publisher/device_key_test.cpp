// The installation's own device key, kept in the data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "publisher/device_info.h"

namespace fs = std::filesystem;

namespace {

std::string FileText(const fs::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

TEST(DeviceKey, EachInstallationDrawsItsOwnOnceAndKeepsIt) {
    const fs::path root = fs::temp_directory_path() / ("rs_device_key_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path one = root / "one", two = root / "two";

    // A first launch draws a key and keeps it; later launches read the same one.
    const std::string key = DeviceInfo::InstallKey(one.string());
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
    EXPECT_NE(key, DeviceInfo::HEADLESS_ID);
    EXPECT_EQ(FileText(one / "device_key"), key);
    EXPECT_EQ(DeviceInfo::InstallKey(one.string()), key);

    // Another installation has another key.
    EXPECT_NE(DeviceInfo::InstallKey(two.string()), key);

    // A file that holds no key is replaced by a new one, with a line that names no key.
    for (const char* bad :
         {"", "not-a-key", "ABCDEF0123456789ABCDEF0123456789", "0123456789abcdef0123456789abcdef0"}) {
        SCOPED_TRACE(bad);
        std::ofstream(one / "device_key") << bad;
        engine::LogCapture log;
        const std::string fresh = DeviceInfo::InstallKey(one.string());
        EXPECT_EQ(fresh.size(), 32u);
        EXPECT_NE(fresh, bad);
        EXPECT_EQ(FileText(one / "device_key"), fresh);
        for (const auto& e : log.Entries())
            EXPECT_EQ(e.message.find(fresh), std::string::npos) << e.message;
    }
    fs::remove_all(root);
}

}  // namespace
