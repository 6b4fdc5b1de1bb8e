/*
 * Sends each message to stderr and to registered sinks, all held in one process-wide LogState. The
 * console switch and level filter stderr alone; sinks get every level. LogCapture is itself a
 * sink, registered for as long as it lives.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct SinkSlot {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkSlot> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

LogState& State() {
    // Built on first use, so logging also works from static initializers elsewhere.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (s.consoleEnabled && level >= s.consoleLevel) {
        // The precision is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    // Index loop: a sink may add or remove sinks while it runs.
    for (size_t i = 0; i < s.sinks.size(); ++i) {
        // Called through a copy: a sink that adds or removes sinks may move or destroy the stored
        // one while it runs.
        Sink sink = s.sinks[i].sink;
        sink(level, message);
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    // An unknown id removes nothing.
    std::erase_if(sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](LogLevel level, std::string_view message) {
        // Copies the text, since the view may not outlive the call.
        entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts entries, not occurrences: a message containing the text twice adds one. An empty text
// matches every entry.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries) {
        if (e.message.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
