#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store (a player-prefs store) on SQLite.
//
// Every key holds one value: an int (32-bit), a float or a string. Reading a
// key stored under another type gives the default; writing a key with a new
// type replaces the old value.
//
// All values live in a cache loaded at Open, so reads never touch SQLite.
// Writes change the cache and note the key in a pending list; EndFrame (the
// loop calls it at the end of every frame) writes that frame's changes in one
// transaction. A value set is durable once the EndFrame of its frame returned:
// a crash or a kill of the process afterwards loses nothing.
//
// The store never throws, never crashes on its file and never throws away a
// good save. Only a file that is really damaged (not a database, not ours, or
// failing its integrity check) is moved aside to
// "<path>.corrupt-<unix seconds>", with a log line, and a fresh store started.
// A good file that cannot be written (read-only, in a read-only folder, its
// WAL path taken, locked by another program) is read and its values are
// played from memory, with one log line saying that progress will not be
// saved and why; the file is left as it was. If no file can be used at all,
// the store logs it and keeps its values in memory only.
//
// Main thread only.
class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();  // Close()
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates, with its folders) the store file at path and loads
    // it. Returns true when the store is backed by a file (possibly a fresh
    // one after a corrupt file was moved aside), false when it keeps its
    // values in memory only. A store that was open is closed first.
    bool Open(const std::string& path);
    // Writes what is pending and closes the file. The store is then empty and
    // in memory until the next Open.
    void Close();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits the pending changes now, waiting a little for a lock another
    // connection holds. True when every change is in the file (false in
    // memory-only mode or when the write failed; a failed write is retried
    // at the next EndFrame or Save).
    bool Save();
    // End of frame: commits this frame's changes in one transaction. Costs
    // nothing when nothing changed; never waits for a lock (a locked frame's
    // changes go with the next frame).
    void EndFrame();

    // What the store file holds for key right now, read from the file itself
    // (not the cache): what the next start would find. nullopt when the file
    // holds no int under key or cannot be read.
    std::optional<int> SavedInt(std::string_view key) const;

    // The path given to the last Open.
    const std::string& Path() const { return path; }
    // True while the values go to a file, false in memory-only mode.
    bool IsPersistent() const { return db != nullptr; }

private:
    enum class ValueType : std::uint8_t { None = 0, Int = 1, Float = 2, String = 3 };

    struct Entry {
        ValueType type = ValueType::None;  // None: deleted, waiting for EndFrame
        bool dirty = false;                // listed in pending
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Node = Cache::value_type;

    // Damaged: the file is not a usable store of ours. Failed: it could not be
    // opened for writing for any other reason (nothing is known against it).
    enum class OpenStatus { Ok, Damaged, Failed };

    Node& Slot(std::string_view key);
    void MarkChanged(Node& node);
    const Entry* Find(std::string_view key, ValueType type) const;

    OpenStatus OpenDatabase(bool load, std::string& error);
    int SetUpDatabase(bool load, std::string& error);
    int LoadRows(sqlite3* from);
    OpenStatus LoadReadOnly(std::string& error);
    bool StartFresh(const std::string& reason);
    void CloseDatabase(bool keepWal = false);
    bool MoveAside(const std::string& reason);
    bool Flush(bool wait);
    bool FlushNow();
    int WritePending();
    void FinishPending();
    bool Recover(int code, const std::string& error);
    void GoInMemory(const std::string& why);

    std::string path;
    Cache cache;
    std::vector<Node*> pending;  // nodes of cache, each once (Entry::dirty)
    bool deleteAllPending = false;
    bool writeFailing = false;  // log a failing write once, not every frame

    sqlite3* db = nullptr;
    sqlite3_stmt* beginStmt = nullptr;
    sqlite3_stmt* commitStmt = nullptr;
    sqlite3_stmt* rollbackStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    sqlite3_stmt* deleteAllStmt = nullptr;
};

}  // namespace engine
