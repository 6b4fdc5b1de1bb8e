#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "publisher/qv_behaviour.h"

// A key-value store wrapper that keeps every logical key under
// prefix + key + version, so a new data layout can start afresh by raising
// the version without touching another layout's keys.
class ADataManager : public QVBehaviour {
public:
    ADataManager() = default;
    ADataManager(std::string p, int v) : _version(v), _prefix(std::move(p)) {}

    std::string GetKey(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Clears the whole store, and only when forceDeletion is true.
    void DeleteAll(bool forceDeletion);
    void ForceSave();

    int GetInt(std::string_view key, int defaultValue) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view value) const;
    void SetString(std::string_view key, std::string_view value);
    // True exactly when the stored int is 1.
    bool GetBool(std::string_view key, bool defaultValue) const;
    void SetBool(std::string_view key, bool value);
    // 64-bit values (time stamps) as decimal text: the store's ints are 32-bit.
    int64_t GetInt64(std::string_view key, int64_t defaultValue) const;
    void SetInt64(std::string_view key, int64_t value);

    // Parses the stored JSON text (or `value` when the key is absent) into a T.
    // A stored text that does not parse, or does not fit T, gives the default
    // and a log line: a damaged store never stops the game.
    template <typename T>
    T GetObject(std::string_view key, std::string_view value) const {
        const std::string stored = GetString(key, value);
        if (auto parsed = Parse<T>(stored)) return *parsed;
        engine::Log::Warning("[Brevlin] stored value of " + GetKey(key) +
                             " is not valid; the default is used");
        if (auto fallback = Parse<T>(value)) return *fallback;
        return T{};
    }
    template <typename T>
    void SetObject(std::string_view key, const T& value) {
        SetString(key, nlohmann::json(value).dump());
    }

protected:
    int _version = 1;
    std::string _prefix;

private:
    template <typename T>
    static std::optional<T> Parse(std::string_view text) {
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }
};
