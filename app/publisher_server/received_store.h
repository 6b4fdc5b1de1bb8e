#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

struct sqlite3;

// Every request the server received, kept in an SQLite file (or in memory):
// what a developer or a test reads back to see what the game sent.
class ReceivedStore {
public:
    struct Entry {
        std::string method;
        std::string path;
        std::string query;  // raw, as sent
        std::string body;
        std::string served;  // "ok" or the fault that answered it
    };

    // ":memory:" keeps nothing after the server stops.
    explicit ReceivedStore(const std::string& file);
    ~ReceivedStore();
    ReceivedStore(const ReceivedStore&) = delete;
    ReceivedStore& operator=(const ReceivedStore&) = delete;

    bool IsOpen() const { return db != nullptr; }
    void Add(const Entry& entry);
    // Entries whose path starts with pathPrefix, oldest first, as JSON records
    // with the query also split into ordered [name, value] pairs.
    nlohmann::json List(const std::string& pathPrefix) const;
    void Clear();

private:
    mutable std::mutex mutex;
    sqlite3* db = nullptr;
};
