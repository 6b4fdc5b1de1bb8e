/*
 * Wraps the SQLite C API in small helpers that report failure through result codes. CheckStore
 * builds on QueryText and QueryInt to judge an open database, OpenReader opens one read-only, and
 * IsDamage and NeedsReopen sort the codes that come back. No state is kept between calls: each
 * helper works on the connection or statement its caller passes in.
 */
#include "engine/storage/store_file.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>

namespace engine::store_file {
namespace {

// "file:" URI of a path, for opening it with URI parameters.
std::string FileUri(const std::string& path, const char* parameters) {
    static const char* HEX = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        // Other bytes are percent-encoded, so a '?' or '#' in a path cannot end the path part of
        // the URI. A space (0x20) becomes %20, one hex digit per nibble.
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0xf];
        }
    }
    return uri + "?" + parameters;
}

}  // namespace

// CheckStore compares the column names with a fixed list, so a change of columns here needs the
// same change there.
const char* const CREATE_SQL =
    "CREATE TABLE kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 3),"  // not IN (...): that builds a temp table per
                                                            // statement
    " value"
    ") WITHOUT ROWID";

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    out.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The text is fetched before its byte count, so the count belongs to the converted text.
        // SQLite owns the buffer until the statement is finalized, hence the copy. An SQL NULL
        // leaves out empty.
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (text)
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
    std::string text;
    int rc = QueryText(db, sql, text);
    // A failed query gives 0 as well, so only the returned code tells it from a real 0.
    out = text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // The step's code is already in rc, so resetting cannot lose it. Bindings survive a reset and
    // have to be cleared separately.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool IsDamage(int code) {
    // Extended codes keep the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool NeedsReopen(int code) {
    int primary = code & 0xff;
    // The last code is compared whole, because its low byte is plain SQLITE_READONLY, which is no
    // reason to reopen.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == SQLITE_READONLY_DBMOVED;
}

std::string Describe(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* message = sqlite3_errmsg(db);
        // The connection's message is added only when it says more than the generic text for the
        // code.
        if (message && text != message) {
            text += ": ";
            text += message;
        }
    }
    return text;
}

int OpenReader(const std::string& path, bool immutable, sqlite3** out) {
    // Even when the open fails, SQLite usually stores a handle in out, which the caller still has
    // to close.
    int rc = immutable ? sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), out,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                       : sqlite3_open_v2(path.c_str(), out, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(*out, 1);
        sqlite3_busy_timeout(*out, BUSY_TIMEOUT_MS);
    }
    return rc;
}

int CheckStore(sqlite3* db, bool& empty, std::string& error) {
    // Without a text of its own the error comes from the connection's last message, so this must
    // run before another statement does.
    auto fail = [&](int rc, std::string text = {}) {
        error = text.empty() ? Describe(db, rc) : std::move(text);
        return rc;
    };
    std::string check;
    int rc = QueryText(db, "PRAGMA integrity_check", check);
    if (rc != SQLITE_OK) return fail(rc);
    // A sound file yields the single row "ok"; otherwise the text is the first problem found,
    // since QueryText reads one row.
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + check);

    long long objects = 0;
    rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return fail(rc);
    // A file without objects passes before the identity checks, as a new database has neither our
    // application id nor our table.
    empty = objects == 0;
    if (empty) return SQLITE_OK;
    long long applicationId = 0, userVersion = 0;
    std::string columns;
    rc = QueryInt(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", userVersion);
    if (rc == SQLITE_OK) {
        // Names are joined in column order. If there is no kv table the result is NULL, read as
        // "", and the comparison below fails.
        rc = QueryText(
            db, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('kv') ORDER BY cid)",
            columns);
    }
    if (rc != SQLITE_OK) return fail(rc);
    if (applicationId != APPLICATION_ID || userVersion != SCHEMA_VERSION || columns != "key,type,value") {
        return fail(SQLITE_CORRUPT, "not a ropeslide store: application id " + std::to_string(applicationId) +
                                        ", schema version " + std::to_string(userVersion) + ", kv columns [" +
                                        columns + "]");
    }
    return SQLITE_OK;
}

}  // namespace engine::store_file
