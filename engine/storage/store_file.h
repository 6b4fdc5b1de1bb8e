#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The key-value store's SQLite file: the few queries the store runs on it, how
// its errors read, how a connection opens it for reading only, and whether a
// file is a store of ours at all. Only the store uses it.
namespace engine::store_file {

// Marks a file as ours: "RSKV" in the database header.
inline constexpr int APPLICATION_ID = 0x52534B56;
inline constexpr int SCHEMA_VERSION = 1;
// How long Open, Save and Close wait for a lock held by another connection
// (a tool reading the file). EndFrame does not wait: a locked frame keeps its
// changes and the next frame tries again.
inline constexpr int BUSY_TIMEOUT_MS = 250;
extern const char* const CREATE_SQL;

// Runs a statement and returns the text of the first column of its first row
// ("" when there is none); QueryInt reads that text as a number.
int QueryText(sqlite3* db, const char* sql, std::string& out);
int QueryInt(sqlite3* db, const char* sql, long long& out);
int Exec(sqlite3* db, const char* sql);
// Steps a prepared statement to its end and resets it for the next use.
int Run(sqlite3_stmt* stmt);

// Errors that say the file itself is bad. Every other failure (a lock, a
// read-only file or folder, a full disk, an I/O error) says nothing against
// the file, and such a file is never moved aside.
bool IsDamage(int code);
// Errors during a write after which the open file cannot be trusted or is
// gone: the store reopens a file and writes its whole cache into it.
bool NeedsReopen(int code);
std::string Describe(sqlite3* db, int code);

// Opens path for reading only. A normal reader sees the WAL and waits a little
// for locks. An immutable reader is the fallback where a normal one cannot
// work (a read-only folder where SQLite cannot make its shared-memory file,
// the WAL path taken, another program holding an exclusive lock): it reads the
// main file alone, without locks or WAL.
int OpenReader(const std::string& path, bool immutable, sqlite3** out);

// Whether an open database is a store of ours: integrity, application id,
// schema version and columns. An empty file counts (empty is set). Returns an
// SQLite code; SQLITE_CORRUPT also stands for "not ours" (error says which).
int CheckStore(sqlite3* db, bool& empty, std::string& error);

}  // namespace engine::store_file
