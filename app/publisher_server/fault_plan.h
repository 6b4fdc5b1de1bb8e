#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// How the server misbehaves, set by a test or a developer through
// POST /control/fault: {"mode": ..., "count": n, "delay": seconds, "path": prefix}.
//   slow       answers normally after `delay` seconds
//   error500   status 500
//   cut        announces a body and closes the connection halfway through it
//   garbage    status 200 with bytes that are not JSON
//   wrongjson  status 200 with JSON of the wrong shape
//   oversized  status 200 with a body of `size` bytes (default 4 MiB), sent in chunks
// `count` requests get the fault (-1, the default: every one until cleared);
// only requests whose path starts with `path` (default: every API path).
class FaultPlan {
public:
    enum class Mode { None, Slow, Error500, Cut, Garbage, WrongJson, Oversized };

    struct Fault {
        Mode mode = Mode::None;
        double delay = 0;
        size_t size = size_t{4} << 20;
    };

    // False (and nothing changes) when the description is not understood.
    bool Set(const nlohmann::json& description, std::string& error);
    void Clear();
    // The fault for one request to path (consumes one of `count`).
    Fault Next(const std::string& path);

    static const char* ModeName(Mode mode);

private:
    std::mutex mutex;
    Fault fault;
    int remaining = 0;  // -1: no end
    std::string pathPrefix;
};
