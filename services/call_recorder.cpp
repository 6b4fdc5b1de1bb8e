/*
 * Stamps each JSON line with the frame, appends it to the file if one is open, then keeps it in
 * memory, where Calls and Count search by name.
 */
#include "services/call_recorder.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace services {

namespace {

// Either key may match, but only with a string value, so a line with neither is skipped without an
// exception.
bool Named(const nlohmann::json& line, std::string_view name) {
    for (const char* field : {"call", "event"}) {
        auto it = line.find(field);
        if (it != line.end() && it->is_string() && it->get_ref<const std::string&>() == name) return true;
    }
    return false;
}

}  // namespace

void CallRecorder::SetFile(const std::string& path) {
    if (file.is_open()) file.close();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::path p(path);
    // With an error code passed in, a failed directory creation is not thrown; the open below then
    // fails and gets logged.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    file.open(path, std::ios::app);
    if (!file.is_open()) engine::Log::Warning("Simulated SDK: cannot write its record file " + path);
}

void CallRecorder::Record(nlohmann::json line) {
    line["frame"] = engine::Time::FrameCount();
    if (file.is_open()) {
        file << line.dump() << '\n';
        file.flush();
    }
    // At 20000 lines the oldest 10000 go in one step, so the costly shift of the vector's front
    // stays rare.
    if (lines.size() >= MAX_LINES) lines.erase(lines.begin(), lines.begin() + MAX_LINES / 2);
    lines.push_back(std::move(line));
}

std::vector<nlohmann::json> CallRecorder::Calls(std::string_view name) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : lines) {
        if (Named(line, name)) out.push_back(line);
    }
    return out;
}

int CallRecorder::Count(std::string_view name) const {
    int n = 0;
    for (const auto& line : lines)
        n += Named(line, name) ? 1 : 0;
    return n;
}

}  // namespace services
