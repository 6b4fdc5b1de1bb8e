/*
 * Checks the key-value store against real files, from plain round trips to a killed process,
 * damaged or unwritable files and allocation-free frames. Each store test gets its own temporary
 * folder from a shared fixture, and the tests look at the result through the store, through raw
 * file bytes or through the captured log. Values are set in memory, written by ending a frame, and
 * read back by opening the same path again. Tests that need a second process fork a child and wait
 * for a byte on a pipe, so that the child's state is certain before the store is opened. Two
 * parameterized suites run one body over a table of faults, and the last tests cover the static
 * preferences front and the choice of data folder.
 */
#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/player_prefs.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include "tests/support/harness_allocations.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Goes straight to SQLite, past the store, to create contents the store would not write itself. A
// failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives each test a fresh folder and a store path inside it, and removes both afterwards. A fatal
// failure in SetUp keeps the test body from running.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // mkdtemp replaces the six X characters in place, so this must be a writable string and is
        // read back as the folder name.
        std::string pattern = (fs::temp_directory_path() / "ropeslide-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "data" / engine::STORE_FILE_NAME).string();  // "data" does not exist yet
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken write permission from the folder, which would stop its contents
        // from being deleted. The error code keeps a missing folder from throwing here.
        fs::permissions(dir / "data", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // Files in the store's folder whose name starts with "store.db.corrupt-".
    std::vector<fs::path> AsideFiles(const std::string& suffix = "") const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
            std::string name = entry.path().filename().string();
            // SQLite's companion files share the prefix of the main file. Without a suffix they
            // are skipped, so the result counts stores set aside; with "-wal" only the logs are
            // returned.
            bool isSide = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with(std::string(engine::STORE_FILE_NAME) + ".corrupt-") &&
                (suffix.empty() ? !isSide : name.ends_with(suffix))) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir;
    std::string path;
};

// The explicit length carries the text past the embedded zero, where construction from a plain C
// string would stop.
const std::string NAME("Ölçü \0 zero byte and more than sixteen", 40);

TEST_F(StoreTest, ValuesRoundTripByTypeAndSurviveReopen) {
    // Runs twice: on the store that made the changes, then on one that has only the file to read
    // from. Both must give the same answers.
    auto expectSaved = [](const KeyValueStore& store) {
        EXPECT_EQ(store.GetInt("level"), 7);
        EXPECT_EQ(store.GetInt("min"), INT_MIN);
        EXPECT_EQ(store.GetInt("max"), INT_MAX);
        EXPECT_EQ(store.GetFloat("volume"), 0.3f);
        // NaN never equals itself, so it needs isnan. SQLite turns a NaN bound as a double into
        // NULL, which makes this value a case of its own.
        EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
        EXPECT_EQ(store.GetString("name"), NAME);
        EXPECT_TRUE(store.HasKey("empty"));
        // An empty string is a stored value, so the default must not take its place.
        EXPECT_EQ(store.GetString("empty", "default"), "");
        // absent keys and other types give the default
        EXPECT_EQ(store.GetInt("absent"), 0);
        EXPECT_EQ(store.GetInt("absent", 5), 5);
        EXPECT_EQ(store.GetFloat("absent"), 0.0f);
        EXPECT_EQ(store.GetString("absent"), "");
        EXPECT_FALSE(store.HasKey("absent"));
        // Types are not converted: asking for an int where a float is stored gives the default,
        // just as for an absent key.
        EXPECT_EQ(store.GetInt("volume", -1), -1);
        EXPECT_EQ(store.GetFloat("level", -1), -1);
        EXPECT_EQ(store.GetString("level", "d"), "d");
        // a write with a new type replaced the old value
        EXPECT_EQ(store.GetInt("retyped"), 3);
        EXPECT_EQ(store.GetString("retyped", "gone"), "gone");
        // deletes, also within a frame
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_FALSE(store.HasKey("setThenDeleted"));
        EXPECT_EQ(store.GetInt("deletedThenSet"), 2);
    };
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.Path(), path);
        store.SetInt("level", 7);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("volume", 0.3f);
        store.SetFloat("nan", std::nanf(""));
        store.SetString("name", NAME);
        store.SetString("empty", "");
        store.SetString("retyped", "text");
        store.SetInt("deleted", 1);
        store.SetInt("deletedThenSet", 1);
        store.EndFrame();
        // These changes follow an EndFrame, so "retyped" and "deleted" alter values of an earlier
        // frame, while "setThenDeleted" is set and removed within one frame. For "deletedThenSet"
        // the last call must win.
        store.SetInt("retyped", 3);
        store.DeleteKey("deleted");
        store.SetInt("setThenDeleted", 1);
        store.DeleteKey("setThenDeleted");
        store.DeleteKey("deletedThenSet");
        store.SetInt("deletedThenSet", 2);
        store.EndFrame();
        expectSaved(store);
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    expectSaved(store);

    store.DeleteAll();
    // Set in the same frame as DeleteAll, so the order counts: the old keys go, and this one must
    // stay.
    store.SetInt("afterDeleteAll", 1);
    EXPECT_FALSE(store.HasKey("level"));
    store.EndFrame();
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.GetInt("afterDeleteAll"), 1);
}

// A child process ends 30 frames and is then killed with SIGKILL, so no destructor or close gets
// to run. The parent must find all ended frames in the file.
TEST_F(StoreTest, KillAfterEndFrameLosesNothing) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        KeyValueStore store;
        // _exit leaves the forked copy at once, without running the parent's exit handlers or
        // returning into the test runner. The differing codes show up in the status printed below.
        if (!store.Open(path)) _exit(2);
        for (int frame = 0; frame < 30; ++frame) {
            store.SetInt("frame", frame);
            store.SetInt("square" + std::to_string(frame), frame * frame);
            store.SetFloat("progress", frame / 30.0f);
            store.SetString("name", "frame " + std::to_string(frame));
            if (frame == 20) store.DeleteKey("square3");
            store.EndFrame();
        }
        store.SetInt("notYetEnded", 1);  // may or may not survive
        char ok = '1';
        // Sent only after the last EndFrame, so once the parent has read it, all 30 frames have
        // ended.
        if (write(ready[1], &ok, 1) != 1) _exit(3);
        for (;;)
            pause();
    }
    // With the parent's copy of the write end closed, a child that dies early closes the pipe. The
    // poll then wakes and read returns 0 instead of waiting out the 20 seconds.
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, 20000), 1) << "the child never got ready";
    char byte = 0;
    ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Checked only after the kill and waitpid, so a failure here leaves no child behind.
    ASSERT_EQ(got, 1) << "the child failed before it was ready, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // SQLite normally deletes the WAL when the last connection closes, so its presence shows that
    // the store was not closed in the ordinary way.
    EXPECT_TRUE(fs::exists(path + "-wal")) << "the commits should be in the WAL, not checkpointed by a close";

    engine::LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store.GetInt("frame"), 29);
    EXPECT_EQ(store.GetFloat("progress"), 29 / 30.0f);
    EXPECT_EQ(store.GetString("name"), "frame 29");
    // Written in frame 3 and deleted in frame 20, so the delete must survive the kill as well as
    // the writes.
    EXPECT_FALSE(store.HasKey("square3"));
    for (int frame = 0; frame < 30; ++frame) {
        if (frame != 3) {
            EXPECT_EQ(store.GetInt("square" + std::to_string(frame), -1), frame * frame) << frame;
        }
    }
}

// One way to spoil the store: make gets the store path and leaves something unusable there. The
// name becomes part of the test name.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class CorruptStoreTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(CorruptStoreTest, IsMovedAsideWithALogLineAndAFreshStoreWorks) {
    fs::create_directories(fs::path(path).parent_path());
    GetParam().make(path);
    // The contents are read before Open, since Open moves them away. The directory case has no
    // bytes to compare, so there only the number of entries set aside is checked.
    const bool wasFile = fs::is_regular_file(path);
    const std::string original = wasFile ? ReadFile(path) : "";
    const bool hadWal = fs::exists(path + "-wal");
    const std::string originalWal = hadWal ? ReadFile(path + "-wal") : "";
    {
        engine::LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_TRUE(store.IsPersistent());

        std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        if (wasFile) {
            EXPECT_TRUE(ReadFile(aside[0]) == original) << "moved aside unchanged";
        }
        if (hadWal) {
            std::vector<fs::path> asideWal = AsideFiles("-wal");
            ASSERT_EQ(asideWal.size(), 1u) << "the old WAL must not be replayed into the fresh file";
            EXPECT_TRUE(ReadFile(asideWal[0]) == originalWal);
        }
        ASSERT_EQ(log.Entries().size(), 1u);
        const engine::LogEntry& line = log.Entries()[0];
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        // The single line must name both the old path and the new one, so that a reader of the log
        // can find the file that was set aside.
        EXPECT_NE(line.message.find("'" + path + "'"), std::string::npos) << line.message;
        EXPECT_NE(line.message.find("'" + aside[0].string() + "'"), std::string::npos) << line.message;

        EXPECT_FALSE(store.HasKey("coins"));
        store.SetInt("coins", 12);
        store.EndFrame();
    }
    // A second open must log nothing: the replacement is an ordinary store, and the damage is
    // reported just once.
    engine::LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store.GetInt("coins"), 12);
}

void MakeValidStore(const std::string& path) {
    KeyValueStore store;
    store.Open(path);
    // 400 values of 100 characters are about 40,000 bytes, enough to spread the table over many
    // pages, so that damage to a page or the loss of half the file hits real content.
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    store.Close();  // checkpoints the WAL into the file
}

INSTANTIATE_TEST_SUITE_P(
    Storage, CorruptStoreTest,
    ::testing::Values(BadFile{"Garbage",
                              [](const std::string& path) {
                                  std::string bytes;
                                  // A fixed formula gives the same bytes in each run: 0 for i = 0,
                                  // then 7919 % 251 = 138 for i = 1.
                                  for (int i = 0; i < 5000; ++i)
                                      bytes += static_cast<char>((i * 7919) % 251);
                                  WriteFile(path, bytes);
                                  WriteFile(path + "-wal", "not a wal either");
                              }},
                      BadFile{"DamagedPage",
                              [](const std::string& path) {
                                  MakeValidStore(path);
                                  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                                  // Page 1, with the file header and schema, stays intact, so the
                                  // file still looks like a database at its start.
                                  file.seekp(4096);  // page 2
                                  file << std::string(64, '\xff');
                              }},
                      BadFile{"Truncated",
                              [](const std::string& path) {
                                  MakeValidStore(path);
                                  fs::resize_file(path, fs::file_size(path) / 2);
                              }},
                      BadFile{"ForeignDatabase",
                              [](const std::string& path) {
                                  // A healthy SQLite file, but with a table of some other program
                                  // and no kv table. It must be set aside whole, not have the
                                  // store's table added to it.
                                  Sql(path, "CREATE TABLE scores (player TEXT, score INTEGER)");
                              }},
                      BadFile{"Directory",
                              [](const std::string& path) {
                                  // The inner folder makes the directory non-empty, so a plain
                                  // remove of the path would fail.
                                  fs::create_directories(fs::path(path) / "inside");
                              }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A good save that cannot be written just now: the file or its folder read-only, the
// WAL path taken by a folder, the file locked by another program.
struct StoreFault {
    const char* name;
    bool unprivileged;  // permissions bind only a user other than root
    std::function<void(const std::string& path)> make;
};

// Runs body as an ordinary user: as root in a forked child that drops to "nobody"
// (the test's folder is handed to that user first), otherwise in this process.
// Returns what went wrong, "" when nothing did.
std::string RunUnprivileged(const fs::path& dir, const std::function<void()>& body) {
    // Already an ordinary user: failures in body are recorded in this process by the test
    // framework, so the empty result does not mean that body passed.
    if (geteuid() != 0) {
        body();
        return "";
    }
    constexpr uid_t NOBODY = 65534;
    // The iterator yields only what is inside dir, so the folder itself is handed over separately.
    // Without the ownership, the child would meet other permission bits than the test set up.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (lchown(entry.path().c_str(), NOBODY, NOBODY) != 0) return "cannot hand the files to nobody";
    if (lchown(dir.c_str(), NOBODY, NOBODY) != 0) return "cannot hand the folder to nobody";
    // Text still in the buffer would be copied by fork and printed a second time by the child.
    fflush(stdout);
    pid_t child = fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(3);
        body();
        fflush(stdout);
        // Failures recorded in the child are unknown to the parent, so they travel as exit code 1.
        // Code 3 is kept for a failed change of user, which the caller turns into a skip.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the unprivileged run crashed";
    if (WEXITSTATUS(status) == 3) return "cannot become nobody";
    return WEXITSTATUS(status) == 0 ? "" : "the unprivileged run failed (its failures are printed above)";
}

// Found by GoogleTest through the argument type, so that a parameter is printed by its name
// instead of as raw bytes.
void PrintTo(const StoreFault& f, std::ostream* os) { *os << f.name; }

// The pid of the child that holds the database lock, or 0 for none. The fault's make function
// receives just a path, so this shared value is how the fixture learns which process to end.
pid_t& LockHolder() {
    static pid_t pid = 0;
    return pid;
}

class StoreFaultTest : public StoreTest, public ::testing::WithParamInterface<StoreFault> {
protected:
    void TearDown() override {
        // The child is ended and reaped before the folder is removed, and the pid is reset so that
        // the next test does not signal a process that is gone.
        if (LockHolder() > 0) {
            kill(LockHolder(), SIGKILL);
            waitpid(LockHolder(), nullptr, 0);
            LockHolder() = 0;
        }
        StoreTest::TearDown();
    }
};

TEST_P(StoreFaultTest, AGoodSaveThatCannotBeWrittenIsPlayedFromMemoryAndKept) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        // No EndFrame follows: closing the store at the end of the block has to write these
        // values, since the body below expects to read them.
        store.SetInt("level", 7);
        store.SetString("name", "Ada");
    }
    // Taken after the store has closed and before the fault is made, so it is the state the file
    // must still have at the end.
    const std::string saved = ReadFile(path);
    GetParam().make(path);
    auto body = [&] {
        engine::LogCapture log;
        KeyValueStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("level"), 7) << "the saved values are played";
        EXPECT_EQ(store.GetString("name"), "Ada");
        EXPECT_EQ(log.Count("'" + path + "'"), 1) << "one line names the file";
        EXPECT_EQ(log.Count("will not be saved"), 1);
        store.SetInt("level", 8);  // play goes on in memory
        store.EndFrame();
        // GetInt sees the value in memory and SavedInt the one in the file: after the failed save
        // they differ, 8 against 7.
        EXPECT_EQ(store.GetInt("level"), 8);
        EXPECT_EQ(store.SavedInt("level"), 7) << "the file still holds the saved level";
    };
    // The comma expression runs body and yields an empty string, so both branches have the same
    // type.
    const std::string problem = GetParam().unprivileged ? RunUnprivileged(dir, body) : (body(), std::string());
    if (problem == "cannot become nobody") GTEST_SKIP() << "running as root and cannot drop to nobody";
    ASSERT_EQ(problem, "");
    EXPECT_TRUE(AsideFiles().empty()) << "a good save is never set aside";
    EXPECT_TRUE(ReadFile(path) == saved) << "the file is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Storage, StoreFaultTest,
    ::testing::Values(StoreFault{"ReadOnlyFile", true, [](const std::string& path) { fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); }},
                      StoreFault{"ReadOnlyFolder", true,
                                 [](const std::string& path) {
                                     // Reading and entering the folder stay allowed, but no file
                                     // can be created in it, which includes SQLite's companion
                                     // files.
                                     fs::permissions(fs::path(path).parent_path(),
                                                     fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::others_read | fs::perms::others_exec);
                                 }},
                      StoreFault{"WalPathIsAFolder", false,
                                 [](const std::string& path) { fs::create_directories(path + "-wal/inside"); }},
                      StoreFault{"LockedByAnotherProgram", false,
                                 [](const std::string& path) {
                                     // Held by a child process for the rest of the test.
                                     int ready[2];
                                     ASSERT_EQ(pipe(ready), 0);
                                     pid_t child = fork();
                                     ASSERT_GE(child, 0);
                                     if (child == 0) {
                                         sqlite3* db = nullptr;
                                         sqlite3_open(path.c_str(), &db);
                                         // The UPDATE writes each value back as it was, so the
                                         // data stays the same while the transaction, never
                                         // committed, holds its lock.
                                         int rc = sqlite3_exec(db,
                                                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                                               " UPDATE kv SET value = value WHERE key = 'level';",
                                                               nullptr, nullptr, nullptr);
                                         // The child's own checks would not reach the parent's
                                         // test result, so it reports success or failure as a
                                         // character.
                                         char ok = rc == SQLITE_OK ? '1' : '0';
                                         if (write(ready[1], &ok, 1) != 1) _exit(2);
                                         sleep(30);
                                         _exit(0);
                                     }
                                     char ok = 0;
                                     // Waits until the child has tried for the lock; otherwise the
                                     // store could be opened before the file is locked.
                                     ASSERT_EQ(read(ready[0], &ok, 1), 1);
                                     close(ready[0]);
                                     close(ready[1]);
                                     ASSERT_EQ(ok, '1') << "the other program could not take the lock";
                                     LockHolder() = child;
                                 }}),
    [](const ::testing::TestParamInfo<StoreFault>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, BadStoredValuesAreLoggedAndReadAsAbsent) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("good", 1);
        store.SetInt("huge", 0);
        store.SetInt("wordy", 0);
        store.SetString("odd", "x");
    }
    // One good row and three bad ones: 5000000000 does not fit an int, 'ten' is text under the
    // type used for ints, and 9 stands where a type number is expected.
    Sql(path,
        "DROP TABLE kv;"  // the same columns without the type check
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO kv VALUES ('good', 1, 1), ('huge', 1, 5000000000), ('wordy', 1, 'ten'), ('odd', 9, "
        "'x');");
    engine::LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_TRUE(AsideFiles().empty()) << "bad values are not a corrupt file";
    EXPECT_EQ(store.GetInt("good"), 1);
    for (const char* key : {"huge", "wordy", "odd"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        // Each bad key is named in one log line, although the loop has also asked for it through
        // HasKey.
        EXPECT_EQ(log.Count(std::string("'") + key + "'"), 1) << key;
    }
    store.SetInt("huge", 3);  // a new value replaces the bad row
    store.EndFrame();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("huge"), 3);
}

TEST_F(StoreTest, NoUsableFileMeansMemoryOnlyWithALogLine) {
    // A plain file takes the folder's name, so the folder cannot be created and there is no place
    // for a database.
    WriteFile(dir / "data", "a file where the folder should be");
    engine::LogCapture log;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(path), 1);
    EXPECT_EQ(log.Entries().at(0).level, engine::LogLevel::Error);

    store.SetInt("coins", 4);
    store.SetString("name", "x");
    store.DeleteKey("name");
    store.EndFrame();
    // Save reports false because nothing reaches a file, yet the values set before it can still be
    // read.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("coins"), 4);
    EXPECT_FALSE(store.HasKey("name"));
}

TEST_F(StoreTest, FileRemovedWhileOpenIsWrittenAgainFromTheCache) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("old", 1);
    store.EndFrame();
    // On POSIX systems an open file remains usable after its name is removed, so writes could go
    // on without error into a file that nobody can open again.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(path + suffix);

    engine::LogCapture log;
    // Only "new" changes in this frame. That "old" is found after reopening shows that the whole
    // cache is written, not just the pending change.
    store.SetInt("new", 2);
    store.EndFrame();
    EXPECT_EQ(log.Count(path), 1);
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("old"), 1);
    EXPECT_EQ(store.GetInt("new"), 2);
}

TEST_F(StoreTest, FrameLockedByAnotherConnectionIsSavedByALaterFrame) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock but changes nothing, so the store's commits fail until the ROLLBACK
    // below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogCapture log;
    store.SetInt("coins", 5);
    store.EndFrame();  // locked: kept for later, logged once
    store.SetInt("gems", 6);
    // A second failed frame adds no second log line, and its value must wait together with the one
    // from the first.
    store.EndFrame();
    EXPECT_EQ(log.Count("cannot save to '" + path + "'"), 1);
    EXPECT_FALSE(store.Save());

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing new is set here, so this frame can only write what the two failed ones left over:
    // both coins and gems.
    store.EndFrame();
    EXPECT_EQ(log.Count("works again"), 1);
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetInt("gems"), 6);
}

TEST_F(StoreTest, SteadyStateFramesDoNotAllocate) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    std::vector<std::string> keys, longValues, shortValues;
    for (int i = 0; i < 50; ++i) {
        keys.push_back("progress.key." + std::to_string(i));  // longer than the small-string buffer
        longValues.push_back("a value longer than sixteen chars #" + std::to_string(i));
        shortValues.push_back("short " + std::to_string(i));
    }
    // Half of the keys hold ints and half strings. The strings switch between short and long with
    // each frame, so values keep changing in size, not just in content.
    auto frame = [&](int n) {
        for (int i = 0; i < 25; ++i)
            store.SetInt(keys[i], n * 100 + i);
        for (int i = 25; i < 50; ++i)
            store.SetString(keys[i], n % 2 ? longValues[i] : shortValues[i]);
        int sum = 0;
        for (int i = 0; i < 50; ++i)
            sum += store.GetInt(keys[i]) + store.HasKey(keys[i]);
        store.EndFrame();
        return sum;
    };
    // Frames 0 to 2 warm up with both string lengths, so buffers can grow before the counting
    // starts.
    for (int n = 0; n < 3; ++n)
        frame(n);
    {
        testing_support::AllocationCounter counter;
        // 200 frames, n = 3 to 202, run while the counter is alive; the last one leaves 202 * 100
        // = 20200 in the first key.
        for (int n = 3; n < 203; ++n)
            frame(n);
        EXPECT_EQ(counter.Count(), 0);
    }
    EXPECT_EQ(store.GetInt(keys[0]), 202 * 100);
}

TEST_F(StoreTest, PlayerPrefsForwardsToTheCurrentStoreOrAFallback) {
    // The current store is shared by the whole process, so the test starts by clearing it.
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::SetInt("coins", 3);  // fallback: works, in memory
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 3);
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        engine::PlayerPrefs::SetStore(&store);
        // The fallback's values are not carried over: coins stays in the fallback and is found
        // there again once the store is gone.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("coins"));
        engine::PlayerPrefs::SetString("name", "Ada");
        EXPECT_TRUE(engine::PlayerPrefs::Save());
        EXPECT_EQ(store.GetString("name"), "Ada");
    }  // a destroyed store unsets itself
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 3);
    // Empties the fallback only. The closed store's file is untouched, as the reopened one shows
    // by still holding the name.
    engine::PlayerPrefs::DeleteAll();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("coins"));
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetString("name"), "Ada");
}

TEST(DataDir, FirstSettingThatAppliesWins) {
    struct Case {
        const char* overrideDir;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Null means the variable is unset and "" that it is set but empty; both pass the choice on. A
    // relative XDG path is passed over too, and a trailing slash in HOME is not doubled.
    const Case cases[] = {
        {"/cli", "/env", "/xdg", "/home/u", "/cli"},
        {"", "/env", "/xdg", "/home/u", "/env"},
        {"", "", "/xdg", "/home/u", "/xdg/ropeslide"},
        {"", nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/ropeslide"},
        {"", nullptr, nullptr, "/home/u/", "/home/u/.local/share/ropeslide"},
        {"", nullptr, nullptr, nullptr, "./ropeslide-data"},
    };
    const char* names[] = {"ROPESLIDE_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    // The flag tells an unset variable from an empty one. The text is copied because a later
    // setenv may invalidate the pointer from getenv.
    std::vector<std::pair<bool, std::string>> saved;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        saved.emplace_back(v != nullptr, v ? v : "");
    }
    for (const Case& c : cases) {
        const char* values[] = {c.dataDir, c.xdg, c.home};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(engine::ResolveDataDir(c.overrideDir), c.expected);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the values
    // of the last case.
    for (int i = 0; i < 3; ++i) {
        if (saved[i].first)
            setenv(names[i], saved[i].second.c_str(), 1);
        else
            unsetenv(names[i]);
    }
    EXPECT_STREQ(engine::STORE_FILE_NAME, "store.db");
}

}  // namespace
