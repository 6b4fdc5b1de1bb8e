/*
 * Holds one fault at a time and deals it out to requests. Set turns a JSON description into a
 * mode, a request budget and a path prefix, and Next spends the budget as matching requests come
 * in. Both, like Clear, take the same mutex, so a request sees one plan whole.
 */
#include "app/publisher_server/fault_plan.h"

namespace {

std::optional<FaultPlan::Mode> ModeByName(const std::string& name) {
    using Mode = FaultPlan::Mode;
    // Matching goes through ModeName, so the spellings live in one place; a new mode must join
    // this list or Set rejects it.
    for (Mode m : {Mode::None, Mode::Slow, Mode::Error500, Mode::Cut, Mode::Garbage, Mode::WrongJson,
                   Mode::Oversized}) {
        if (name == FaultPlan::ModeName(m)) return m;
    }
    return std::nullopt;
}

}  // namespace

const char* FaultPlan::ModeName(Mode mode) {
    switch (mode) {
        case Mode::None:
            return "none";
        case Mode::Slow:
            return "slow";
        case Mode::Error500:
            return "error500";
        case Mode::Cut:
            return "cut";
        case Mode::Garbage:
            return "garbage";
        case Mode::WrongJson:
            return "wrongjson";
        case Mode::Oversized:
            return "oversized";
    }
    return "?";
}

bool FaultPlan::Set(const nlohmann::json& d, std::string& error) {
    if (!d.is_object() || !d.contains("mode") || !d["mode"].is_string()) {
        error = "expected {\"mode\": \"slow|error500|cut|garbage|wrongjson|oversized|none\", ...}";
        return false;
    }
    const auto mode = ModeByName(d["mode"].get<std::string>());
    if (!mode) {
        error = "unknown mode";
        return false;
    }
    // Optional fields of the wrong type fall back to their defaults: a delay of "2" leaves 0.
    Fault f;
    f.mode = *mode;
    if (d.contains("delay") && d["delay"].is_number()) f.delay = d["delay"].get<double>();
    if (d.contains("size") && d["size"].is_number_unsigned()) f.size = d["size"].get<size_t>();
    const int count = d.contains("count") && d["count"].is_number_integer() ? d["count"].get<int>() : -1;
    const std::string path = d.contains("path") && d["path"].is_string() ? d["path"].get<std::string>() : "";
    std::lock_guard lock(mutex);
    fault = f;
    remaining = count;
    pathPrefix = path;
    return true;
}

void FaultPlan::Clear() {
    std::lock_guard lock(mutex);
    fault = {};
    remaining = 0;
    pathPrefix.clear();
}

FaultPlan::Fault FaultPlan::Next(const std::string& path) {
    std::lock_guard lock(mutex);
    if (fault.mode == Mode::None || remaining == 0) return {};
    // A path outside the prefix leaves the count untouched; an empty prefix matches any path.
    if (path.rfind(pathPrefix, 0) != 0) return {};
    // -1 stays as it is and so has no end; 2 goes to 1, then 0, and the third matching request
    // gets no fault.
    if (remaining > 0) --remaining;
    return fault;
}
