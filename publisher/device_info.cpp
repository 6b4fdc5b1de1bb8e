/*
 * Describes the device from built-in defaults overlaid with environment variables, and keeps a
 * random key for the installation in a file. Current creates the shared description on first use
 * and Reset rebuilds it in place. InstallKey is separate: it returns the key and leaves uniqueId
 * for the caller to set.
 */
#include "publisher/device_info.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/file_replace.h"

namespace {

DeviceInfo FromEnvironment() {
    DeviceInfo info;
    // A variable that is set but empty counts as unset, so the default stays.
    if (const char* id = std::getenv("ROPESLIDE_DEVICE_ID"); id && *id) info.uniqueId = id;
    if (const char* version = std::getenv("ROPESLIDE_APP_VERSION"); version && *version)
        info.appVersion = version;
    if (const char* ad = std::getenv("ROPESLIDE_ADVERTISING_ID"); ad && *ad) info.advertisingId = ad;
    // Only the exact text "1" turns this on; other values, such as "true", give false.
    if (const char* test = std::getenv("ROPESLIDE_TEST_BUILD"); test)
        info.testBuild = std::string_view(test) == "1";
    return info;
}

constexpr size_t INSTALL_KEY_DIGITS = 32;

// Accepts lowercase digits only, matching what NewInstallKey draws; a key with "A" to "F" is
// rejected and replaced.
bool IsInstallKey(const std::string& key) {
    return key.size() == INSTALL_KEY_DIGITS && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

std::string NewInstallKey() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device device;
    std::string key;
    key.reserve(INSTALL_KEY_DIGITS);
    while (key.size() < INSTALL_KEY_DIGITS) {
        // One draw gives eight digits, lowest four bits first, so four draws fill the 32. Bits
        // ending in 0x2F add "f" and then "2".
        uint32_t bits = device();
        for (int i = 0; i < 8 && key.size() < INSTALL_KEY_DIGITS; ++i, bits >>= 4)
            key.push_back(HEX[bits & 15]);
    }
    return key;
}

}  // namespace

std::string DeviceInfo::InstallKey(const std::string& dataDir) {
    const std::string path = (std::filesystem::path(dataDir) / "device_key").string();
    std::string stored;
    if (std::ifstream in(path, std::ios::binary); in) {
        char text[64];
        // A key and its newline take 33 bytes, so the read normally stops at the end of the file;
        // gcount gives the number of bytes really read.
        in.read(text, sizeof text);
        stored.assign(text, static_cast<size_t>(in.gcount()));
    }
    // Drops the newline written after the key, which would otherwise make the length 33 and fail
    // the check.
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back())))
        stored.pop_back();
    if (IsInstallKey(stored)) return stored;
    // A missing or blank file is the normal first launch and draws a key without a warning.
    if (!stored.empty()) engine::Log::Warning("The device key file holds no key; a new one is drawn");
    const std::string key = NewInstallKey();
    // The error_code overload does not throw; a folder that could not be made shows up as a failed
    // write below.
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    std::string error;
    if (!engine::WriteFileReplacing(path, key + "\n", &error))
        engine::Log::Warning("The device key cannot be kept (" + error + "); a new one is drawn next launch");
    return key;
}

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
    // Assigns into the same object, so references from Current stay valid; fields set by hand,
    // openUrl included, are lost.
    Current() = FromEnvironment();
}
