/*
 * Keeps received requests as rows of one SQLite table and gives them back as JSON. Add writes a
 * row, List selects rows by path prefix and splits each stored query into decoded pairs on the way
 * out, and Clear empties the table. These three hold one mutex for their whole database work, so
 * threads can share the single connection. If the database can't be opened, db stays null: Add and
 * Clear then do nothing and List gives an empty array.
 */
#include "app/publisher_server/received_store.h"

#include <httplib.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// The query's fields in the order they were sent, each value decoded.
nlohmann::json QueryPairs(const std::string& query) {
    // An array of pairs, not an object, keeps repeated names apart: "a=1&&a=x+y&c" gives
    // ["a","1"], ["a","x y"], ["c",""].
    nlohmann::json pairs = nlohmann::json::array();
    size_t start = 0;
    // The last field sets end to the size, so start becomes size + 1 and the loop ends. At start
    // == size, substr gives an empty field, which is skipped.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string field = query.substr(start, end - start);
        if (!field.empty()) {
            // Split before decoding, so an encoded "=" or "&" stays part of its value. Only the
            // first "=" counts: "a=b=c" has the value "b=c".
            const size_t eq = field.find('=');
            const std::string name = field.substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : field.substr(eq + 1);
            pairs.push_back(
                {httplib::detail::decode_url(name, true), httplib::detail::decode_url(value, true)});
        }
        start = end + 1;
    }
    return pairs;
}

std::string Column(sqlite3_stmt* statement, int column) {
    // The text is asked for before its length, so the length is that of the converted text.
    // Copying by length keeps zero bytes inside a body.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

}  // namespace

ReceivedStore::ReceivedStore(const std::string& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "publisher server: cannot open %s: %s\n", file.c_str(), sqlite3_errmsg(db));
        // SQLite gives a handle even for a failed open, and it must be closed, after its message
        // has been read.
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    const char* schema =
        "CREATE TABLE IF NOT EXISTS received ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT DEFAULT CURRENT_TIMESTAMP,"
        " method TEXT, path TEXT, query TEXT, body BLOB, served TEXT)";
    char* error = nullptr;
    if (sqlite3_exec(db, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "publisher server: %s\n", error ? error : "cannot create the table");
        sqlite3_free(error);
    }
}

ReceivedStore::~ReceivedStore() {
    if (db) sqlite3_close(db);
}

void ReceivedStore::Add(const Entry& e) {
    std::lock_guard lock(mutex);
    if (!db) return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO received (method, path, query, body, served) VALUES (?, ?, ?, ?, ?)",
                           -1, &statement, nullptr) != SQLITE_OK)
        return;
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_text(statement, 1, e.method.c_str(), static_cast<int>(e.method.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, e.path.c_str(), static_cast<int>(e.path.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 3, e.query.c_str(), static_cast<int>(e.query.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(statement, 4, e.body.data(), static_cast<int>(e.body.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 5, e.served.c_str(), static_cast<int>(e.served.size()), SQLITE_TRANSIENT);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

nlohmann::json ReceivedStore::List(const std::string& pathPrefix) const {
    nlohmann::json out = nlohmann::json::array();
    std::lock_guard lock(mutex);
    if (!db) return out;
    sqlite3_stmt* statement = nullptr;
    // substr() rather than LIKE: a prefix holding "%" or "_" means itself.
    if (sqlite3_prepare_v2(db,
                           "SELECT id, method, path, query, body, served FROM received"
                           " WHERE substr(path, 1, length(?1)) = ?1 ORDER BY id",
                           -1, &statement, nullptr) != SQLITE_OK)
        return out;
    // Bound once for both uses of ?1. An empty prefix compares "" with "" and so selects every
    // row.
    sqlite3_bind_text(statement, 1, pathPrefix.c_str(), static_cast<int>(pathPrefix.size()),
                      SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string query = Column(statement, 3);
        out.push_back({{"id", sqlite3_column_int64(statement, 0)},
                       {"method", Column(statement, 1)},
                       {"path", Column(statement, 2)},
                       {"query", query},
                       {"params", QueryPairs(query)},
                       {"body", Column(statement, 4)},
                       {"served", Column(statement, 5)}});
    }
    sqlite3_finalize(statement);
    return out;
}

void ReceivedStore::Clear() {
    std::lock_guard lock(mutex);
    // AUTOINCREMENT remembers the highest id used, so ids keep rising after a clear.
    if (db) sqlite3_exec(db, "DELETE FROM received", nullptr, nullptr, nullptr);
}
