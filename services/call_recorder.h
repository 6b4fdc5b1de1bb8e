#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// Keeps every call a simulated SDK received, one JSON object per call, so a
// test (or a person reading the record file) can see exactly what the SDK saw.
// Secrets never reach it: callers record a key's length, not the key.
class CallRecorder {
public:
    // Appends each later line to this file as well ("" = memory only).
    void SetFile(const std::string& path);

    // Adds "frame" (the engine frame) to the line before keeping it.
    void Record(nlohmann::json line);

    const std::vector<nlohmann::json>& Lines() const { return lines; }
    // Lines whose "call" (or "event") equals name, in order.
    std::vector<nlohmann::json> Calls(std::string_view name) const;
    int Count(std::string_view name) const;
    void Clear() { lines.clear(); }

    // A long run keeps only the most recent lines in memory; the file keeps all.
    static constexpr size_t MAX_LINES = 20000;

private:
    std::vector<nlohmann::json> lines;
    std::ofstream file;
};

}  // namespace services
