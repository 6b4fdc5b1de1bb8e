#include "engine/storage/key_value_store.h"

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/store_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace store_file;

static_assert(sizeof(int) == 4, "the game's int is 32-bit");

constexpr std::size_t PENDING_RESERVE = 256;

std::string Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

bool SameFloat(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

KeyValueStore::KeyValueStore() { pending.reserve(PENDING_RESERVE); }

KeyValueStore::~KeyValueStore() {
    Close();
    PlayerPrefs::Unset(this);
}

// ---------------------------------------------------------------- values

KeyValueStore::Node& KeyValueStore::Slot(std::string_view key) {
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.try_emplace(std::string(key)).first;
    return *it;
}

void KeyValueStore::MarkChanged(Node& node) {
    if (!db || node.second.dirty) return;  // in memory there is nothing to write
    node.second.dirty = true;
    pending.push_back(&node);
}

const KeyValueStore::Entry* KeyValueStore::Find(std::string_view key, ValueType type) const {
    auto it = cache.find(key);
    if (it == cache.end() || it->second.type != type) return nullptr;
    return &it->second;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Node& node = Slot(key);
    Entry& e = node.second;
    if (e.type == ValueType::Int && e.intValue == value) return;
    e.type = ValueType::Int;
    e.intValue = value;
    e.stringValue.clear();
    MarkChanged(node);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Node& node = Slot(key);
    Entry& e = node.second;
    if (e.type == ValueType::Float && SameFloat(e.floatValue, value)) return;
    e.type = ValueType::Float;
    e.floatValue = value;
    e.stringValue.clear();
    MarkChanged(node);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Node& node = Slot(key);
    Entry& e = node.second;
    if (e.type == ValueType::String && e.stringValue == value) return;
    e.type = ValueType::String;
    e.stringValue.assign(value);  // reuses the capacity it has
    MarkChanged(node);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const Entry* e = Find(key, ValueType::Int);
    return e ? e->intValue : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* e = Find(key, ValueType::Float);
    return e ? e->floatValue : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* e = Find(key, ValueType::String);
    return e ? e->stringValue : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    auto it = cache.find(key);
    return it != cache.end() && it->second.type != ValueType::None;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = cache.find(key);
    if (it == cache.end() || it->second.type == ValueType::None) return;
    if (!db) {
        cache.erase(it);
        return;
    }
    // Kept as a tombstone until EndFrame has deleted the row.
    it->second.type = ValueType::None;
    it->second.stringValue.clear();
    MarkChanged(*it);
}

void KeyValueStore::DeleteAll() {
    pending.clear();  // before the nodes it points to go
    cache.clear();
    deleteAllPending = db != nullptr;
}

// ---------------------------------------------------------------- writing

void KeyValueStore::EndFrame() { Flush(false); }

bool KeyValueStore::Save() { return Flush(true); }

bool KeyValueStore::Flush(bool wait) {
    if (!db) return false;
    if (pending.empty() && !deleteAllPending) return true;
    if (wait) sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    const bool saved = FlushNow();
    if (wait && db) sqlite3_busy_timeout(db, 0);
    return saved;
}

bool KeyValueStore::FlushNow() {
    // A file deleted or replaced while open would take the writes silently
    // (to the unlinked inode); two stat calls per frame that writes.
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        return Recover(SQLITE_READONLY_DBMOVED, "the file was deleted or replaced");
    }
    int rc = WritePending();
    if (rc == SQLITE_OK) {
        FinishPending();
        if (writeFailing) {
            writeFailing = false;
            Log::Info("[KeyValueStore] saving to " + Quote(path) + " works again");
        }
        return true;
    }
    std::string error = Describe(db, rc);
    if (NeedsReopen(rc)) return Recover(rc, error);
    if (!writeFailing) {
        writeFailing = true;
        Log::Error("[KeyValueStore] cannot save to " + Quote(path) + " (" + error +
                   "); keeping the changes and retrying every frame");
    }
    return false;
}

int KeyValueStore::WritePending() {
    int rc = Run(beginStmt);
    if (rc != SQLITE_OK) return rc;
    if (deleteAllPending) rc = Run(deleteAllStmt);
    for (std::size_t i = 0; rc == SQLITE_OK && i < pending.size(); ++i) {
        const Node& node = *pending[i];
        const Entry& e = node.second;
        const std::string& key = node.first;
        // SQLITE_STATIC: the key and value outlive the statement's step.
        if (e.type == ValueType::None) {
            sqlite3_bind_text(deleteStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = Run(deleteStmt);
            continue;
        }
        sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsertStmt, 2, static_cast<int>(e.type));
        switch (e.type) {
            case ValueType::Int: sqlite3_bind_int(upsertStmt, 3, e.intValue); break;
            // A NaN is stored as NULL by SQLite; the loader reads NULL back as NaN.
            case ValueType::Float: sqlite3_bind_double(upsertStmt, 3, e.floatValue); break;
            case ValueType::String:
                sqlite3_bind_text(upsertStmt, 3, e.stringValue.data(), static_cast<int>(e.stringValue.size()),
                                  SQLITE_STATIC);
                break;
            case ValueType::None: break;
        }
        rc = Run(upsertStmt);
    }
    if (rc == SQLITE_OK) rc = Run(commitStmt);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) Run(rollbackStmt);
    return rc;
}

void KeyValueStore::FinishPending() {
    for (Node* node : pending) {
        if (node->second.type == ValueType::None) {
            cache.erase(cache.find(std::string_view(node->first)));
        } else {
            node->second.dirty = false;
        }
    }
    pending.clear();
    deleteAllPending = false;
}

// The open file went bad (or away) under a write. The cache holds every
// value, so reopen a file at the path and write the whole cache into it.
bool KeyValueStore::Recover(int code, const std::string& error) {
    int primary = code & 0xff;
    CloseDatabase(primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        if (!MoveAside(error)) {
            GoInMemory("the corrupt file could not be moved aside");
            return false;
        }
    } else {
        Log::Error("[KeyValueStore] store file " + Quote(path) + " went away while in use (" + error +
                   "); writing a new one");
    }
    std::string openError;
    if (OpenDatabase(false, openError) != OpenStatus::Ok) {
        GoInMemory(openError);
        return false;
    }
    FinishPending();  // drops tombstones, clears the dirty flags
    for (Node& node : cache) {
        node.second.dirty = true;
        pending.push_back(&node);
    }
    deleteAllPending = true;  // whatever the new file holds, the cache wins
    int rc = WritePending();
    if (rc == SQLITE_OK) {
        FinishPending();
        return true;
    }
    writeFailing = true;
    Log::Error("[KeyValueStore] cannot save to " + Quote(path) + " (" + Describe(db, rc) +
               "); keeping the changes and retrying every frame");
    return false;
}

void KeyValueStore::GoInMemory(const std::string& why) {
    CloseDatabase();
    FinishPending();
    Log::Error("[KeyValueStore] cannot use store file " + Quote(path) + " (" + why +
               "); keeping values in memory only, they will not be saved");
}

// ---------------------------------------------------------------- opening

bool KeyValueStore::Open(const std::string& newPath) {
    Close();
    path = newPath;
    try {
        if (path.empty()) {
            Log::Error("[KeyValueStore] no store path given; keeping values in memory only, they will not be saved");
            return false;
        }
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) {
            fs::create_directories(parent, ec);
            if (ec) {
                GoInMemory("cannot create folder " + Quote(parent.string()) + ": " + ec.message());
                return false;
            }
        }
        if (fs::is_directory(fs::symlink_status(path, ec))) return StartFresh("a folder stands where the file belongs");
        std::string error;
        const OpenStatus status = OpenDatabase(true, error);
        if (status == OpenStatus::Ok) return true;
        if (status == OpenStatus::Damaged) return StartFresh(error);
        if (!fs::exists(fs::symlink_status(path, ec))) {
            GoInMemory(error);
            return false;
        }
        // Nothing is known against the file: it cannot be written just now. Play
        // its values from memory and leave it as it is.
        if (access(path.c_str(), W_OK) != 0) {
            if (error.find("read-only") == std::string::npos) error = "the file is read-only: " + error;
        } else if (!parent.empty() && access(parent.c_str(), W_OK) != 0) {
            error = "its folder " + Quote(parent.string()) + " is read-only: " + error;
        } else if (fs::is_directory(fs::symlink_status(path + "-wal", ec))) {
            error = "a folder stands at its WAL path " + Quote(path + "-wal") + ": " + error;
        }
        std::string readError;
        const OpenStatus read = LoadReadOnly(readError);
        if (read == OpenStatus::Damaged) return StartFresh(readError);
        if (read == OpenStatus::Ok) {
            Log::Error("[KeyValueStore] cannot write store file " + Quote(path) + " (" + error +
                       "); playing on with its saved values, progress will not be saved");
            return false;
        }
        GoInMemory(error + "; reading it failed too: " + readError);
        return false;
    } catch (const std::exception& e) {
        cache.clear();
        pending.clear();
        GoInMemory(e.what());
        return false;
    }
}

// The file at path is damaged: moved aside, and a fresh store takes its place.
bool KeyValueStore::StartFresh(const std::string& reason) {
    cache.clear();
    pending.clear();
    if (!MoveAside(reason)) {
        GoInMemory("the damaged file could not be moved aside");
        return false;
    }
    std::string error;
    if (OpenDatabase(true, error) != OpenStatus::Ok) {
        GoInMemory(error);
        return false;
    }
    return true;
}

// Fills the cache from a read-only connection. Damaged only on the word of a
// normal reader: an immutable one reads without locks and may see a file that
// another program is writing.
KeyValueStore::OpenStatus KeyValueStore::LoadReadOnly(std::string& error) {
    for (bool immutable : {false, true}) {
        sqlite3* reader = nullptr;
        int rc = OpenReader(path, immutable, &reader);
        bool empty = false;
        std::string text;
        if (rc == SQLITE_OK) rc = CheckStore(reader, empty, text);
        if (rc == SQLITE_OK && !empty) rc = LoadRows(reader);
        if (rc != SQLITE_OK) error = text.empty() ? Describe(reader, rc) : text;
        sqlite3_close_v2(reader);
        if (rc == SQLITE_OK) return OpenStatus::Ok;
        cache.clear();
        if (!immutable && IsDamage(rc)) return OpenStatus::Damaged;
    }
    return OpenStatus::Failed;
}

std::optional<int> KeyValueStore::SavedInt(std::string_view key) const {
    if (path.empty()) return std::nullopt;
    for (bool immutable : {false, true}) {
        sqlite3* reader = nullptr;
        std::optional<int> value;
        int rc = OpenReader(path, immutable, &reader);
        sqlite3_stmt* stmt = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(reader, "SELECT type, value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW && sqlite3_column_int64(stmt, 0) == static_cast<int>(ValueType::Int) &&
                sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
                const long long v = sqlite3_column_int64(stmt, 1);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    value = static_cast<int>(v);
            }
            if (rc == SQLITE_ROW) rc = SQLITE_DONE;
        }
        sqlite3_finalize(stmt);
        sqlite3_close_v2(reader);
        if (rc == SQLITE_DONE) return value;
    }
    return std::nullopt;
}

void KeyValueStore::Close() {
    if (db) {
        Flush(true);
        if (!pending.empty() || deleteAllPending) {
            Log::Error("[KeyValueStore] closing " + Quote(path) + " with " + std::to_string(pending.size()) +
                       " unsaved changes");
        }
    }
    CloseDatabase();
    pending.clear();
    cache.clear();
    deleteAllPending = false;
    writeFailing = false;
}

void KeyValueStore::CloseDatabase(bool keepWal) {
    if (db && keepWal) {
        // The last connection to close deletes the -wal file, even one it
        // could not read; keep it with the file that is moved aside.
        int on = 1;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
    }
    for (sqlite3_stmt** stmt :
         {&beginStmt, &commitStmt, &rollbackStmt, &upsertStmt, &deleteStmt, &deleteAllStmt}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

KeyValueStore::OpenStatus KeyValueStore::OpenDatabase(bool load, std::string& error) {
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db = handle;  // also on failure, so that CloseDatabase releases it
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        rc = SetUpDatabase(load, error);
    } else {
        error = Describe(db, rc);
    }
    if (rc == SQLITE_OK) return OpenStatus::Ok;
    CloseDatabase(true);
    if (load) {  // drop a partial load; a reopen (load false) keeps the cache
        cache.clear();
        pending.clear();
    }
    return IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
}

// Configures, checks and loads the freshly opened db. Returns an SQLite code;
// SQLITE_CORRUPT also stands for "not our schema" (error says which).
int KeyValueStore::SetUpDatabase(bool load, std::string& error) {
    auto fail = [&](int rc, std::string text = {}) {
        error = text.empty() ? Describe(db, rc) : std::move(text);
        return rc;
    };
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // Only reads until the file is known to be ours, so that a file that is
    // not is moved aside as it was.
    bool empty = false;
    int rc = CheckStore(db, empty, error);
    if (rc != SQLITE_OK) return rc;
    if (empty) {
        const std::string create = std::string("BEGIN; ") + CREATE_SQL + "; PRAGMA application_id=" +
                                   std::to_string(APPLICATION_ID) + "; PRAGMA user_version=" +
                                   std::to_string(SCHEMA_VERSION) + "; COMMIT";
        rc = Exec(db, create.c_str());
        if (rc != SQLITE_OK) {
            Exec(db, "ROLLBACK");
            return fail(rc);
        }
    }

    // Durability. In WAL mode a commit appends the transaction to the -wal
    // file with write() before COMMIT returns. With synchronous=NORMAL there
    // is no fsync at commit, but the written bytes are in the kernel's page
    // cache, which does not die with the process: after a crash or SIGKILL
    // that follows EndFrame, the next open replays the WAL and every committed
    // frame is there. Only a power loss or an OS crash can drop the last
    // commits (the file stays consistent). FULL would fsync every frame's
    // commit, milliseconds per frame, for no gain against a kill.
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        Log::Warning("[KeyValueStore] " + Quote(path) + " cannot use WAL (journal mode " + mode +
                     "); commits are slower but still durable");
    }
    rc = Exec(db, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return fail(rc);

    if (load) {
        rc = LoadRows(db);
        if (rc != SQLITE_OK) return fail(rc);
    }

    struct Prepared {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Prepared statements[] = {
        {&beginStmt, "BEGIN IMMEDIATE"},
        {&commitStmt, "COMMIT"},
        {&rollbackStmt, "ROLLBACK"},
        {&upsertStmt,
         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&deleteStmt, "DELETE FROM kv WHERE key = ?1"},
        {&deleteAllStmt, "DELETE FROM kv"},
    };
    for (const Prepared& p : statements) {
        rc = sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    sqlite3_busy_timeout(db, 0);  // see BUSY_TIMEOUT_MS
    return SQLITE_OK;
}

// Fills the cache from the file. A row that does not hold a value of its
// type is bad outside input: it is logged and reads as absent.
int KeyValueStore::LoadRows(sqlite3* from) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(from, "SELECT key, type, value FROM kv", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(stmt, 0);
        if (!keyText) continue;  // cannot happen with our schema (NOT NULL)
        std::string_view key(reinterpret_cast<const char*>(keyText), static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const long long type = sqlite3_column_int64(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        Entry e;
        const char* problem = nullptr;
        if (type == static_cast<int>(ValueType::Int)) {
            const long long v = sqlite3_column_int64(stmt, 2);
            if (storage != SQLITE_INTEGER) {
                problem = "an int that is not an integer";
            } else if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                problem = "an int out of 32-bit range";
            } else {
                e.type = ValueType::Int;
                e.intValue = static_cast<int>(v);
            }
        } else if (type == static_cast<int>(ValueType::Float)) {
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                e.type = ValueType::Float;
                e.floatValue = static_cast<float>(sqlite3_column_double(stmt, 2));
            } else if (storage == SQLITE_NULL) {
                e.type = ValueType::Float;
                e.floatValue = std::numeric_limits<float>::quiet_NaN();
            } else {
                problem = "a float that is not a number";
            }
        } else if (type == static_cast<int>(ValueType::String)) {
            if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
                const unsigned char* text = sqlite3_column_text(stmt, 2);
                e.type = ValueType::String;
                if (text) {
                    e.stringValue.assign(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
                }
            } else {
                problem = "a string that is not text";
            }
        } else {
            problem = "an unknown type";
        }
        if (problem) {
            Log::Warning("[KeyValueStore] ignoring key " + Quote(key) + " in " + Quote(path) + ": it holds " + problem);
            continue;
        }
        cache.insert_or_assign(std::string(key), std::move(e));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Renames the file at path (and its -wal, -shm, -journal companions, which
// SQLite would otherwise replay into the fresh file) to
// "<path>.corrupt-<unix seconds>", and logs both names.
bool KeyValueStore::MoveAside(const std::string& reason) {
    std::error_code ec;
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = path + ".corrupt-" + std::to_string(now);
    std::string aside = base;
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);

    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("[KeyValueStore] store file " + Quote(path) + " is unreadable or corrupt (" + reason +
                   ") and cannot be moved aside: " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (ec) {
            Log::Error("[KeyValueStore] cannot move or remove " + Quote(side) + ": " + ec.message());
        }
    }
    Log::Error("[KeyValueStore] store file " + Quote(path) + " is unreadable or corrupt (" + reason +
               "); moved it to " + Quote(aside) + " and started a fresh store");
    return true;
}

}  // namespace engine
