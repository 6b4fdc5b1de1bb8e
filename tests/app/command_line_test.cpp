// The game's command line: a bad value is refused with exit code 2 and a line
// naming the flag, before anything starts; a flag that does nothing in a run
// says so.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Stays -1 when the shell itself did not exit normally. A crash of the game can instead arrive
    // as 128 plus the signal number, such as 139 for a segmentation fault.
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Single quotes make the shell pass every character unchanged, and an empty string becomes '' and
// so remains an argument, which the empty-value cases rely on. A quote inside closes the string,
// adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The prefix is not quoted, so the shell still expands variables and splits words in it; it has to
// end in a space. The folder must exist, or the redirection fails and the game never starts.
Outcome Ropeslide(const std::vector<std::string>& args, const fs::path& dir, const std::string& prefix = "") {
    std::string command = prefix + Quote(std::string(ROPESLIDE_BINARY_DIR) + "/app/ropeslide");
    for (const std::string& a : args)
        command += " " + Quote(a);
    const fs::path out = dir / "output.txt";
    // The order matters: 2>&1 copies wherever stdout points at that moment, so it has to follow
    // the file redirection for stderr to land in the file too.
    command += " > " + Quote(out.string()) + " 2>&1";
    Outcome run;
    const int status = std::system(command.c_str());
    // system() returns a wait status rather than the exit code: on Linux an exit with 2 arrives as
    // 512, which WEXITSTATUS turns back into 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    run.output.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

struct CommandLine {
    // Used as the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;  // after --assets and --data-dir of the test's own
    int exitCode;
    // Matched as a substring of the combined output, so a case may give just the start of a
    // message.
    const char* says;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside CommandLine;
// failures then print the name instead of the struct's raw bytes.
void PrintTo(const CommandLine& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLine> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rs_cli_" + std::to_string(::getpid()));
        // Creates the outer folder but not its "data" child, whose absence after a refused run is
        // what the test checks.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(CommandLineTest, SaysWhatIsWrongOrIgnored) {
    const CommandLine& c = GetParam();
    // Without this, a program that was not built would show up as the shell's exit code 127 in
    // each case.
    ASSERT_TRUE(fs::exists(std::string(ROPESLIDE_BINARY_DIR) + "/app/ropeslide"))
        << "build the ropeslide target first";
    std::vector<std::string> args = {"--assets", ROPESLIDE_ASSETS_DIR, "--data-dir", (dir / "data").string()};
    // The case's own arguments go last, so it can repeat --assets or --data-dir;
    // CheckLevelsWithoutLevels expects its later folder to be the one named.
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = Ropeslide(args, dir);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    if (c.exitCode == 2) {
        EXPECT_FALSE(fs::exists(dir / "data")) << "a refused command line touched the store";
    }
}

// The twenty-digit value is above the signed 64-bit maximum, 9223372036854775807, yet would fit an
// unsigned one. The cases expecting 0 play one level and check the notice about the ignored flag.
INSTANTIATE_TEST_SUITE_P(
    App, CommandLineTest,
    ::testing::Values(
        CommandLine{"MaxLevelsNotANumber",
                    {"--headless", "--max-levels", "abc"},
                    2,
                    "--max-levels: \"abc\" is not a whole number"},
        CommandLine{"MaxLevelsEmpty", {"--headless", "--max-levels", ""}, 2, "--max-levels: \"\" is not"},
        CommandLine{"MaxLevelsZero", {"--headless", "--max-levels", "0"}, 2, "--max-levels: \"0\" is not"},
        CommandLine{"MaxLevelsNegative", {"--headless", "--max-levels", "-5"}, 2, "--max-levels: \"-5\""},
        CommandLine{"MaxLevelsInScientificNotation",
                    {"--headless", "--max-levels", "1e99"},
                    2,
                    "--max-levels: \"1e99\""},
        CommandLine{"MaxLevelsOfTwentyDigits",
                    {"--headless", "--max-levels", "12345678901234567890"},
                    2,
                    "--max-levels: \"12345678901234567890\""},
        CommandLine{
            "SeedNotANumber", {"--headless", "--seed", "abc"}, 2, "--seed: \"abc\" is not a whole number"},
        CommandLine{"SeedNegative", {"--headless", "--seed", "-1"}, 2, "--seed: \"-1\""},
        CommandLine{
            "ScreenshotFrameNotANumber", {"--screenshot-at", "abc", "a.png"}, 2, "--screenshot-at: \"abc\""},
        CommandLine{
            "ScreenshotFrameNegative", {"--screenshot-at", "-1", "a.png"}, 2, "--screenshot-at: \"-1\""},
        CommandLine{"ScreenshotWithoutItsFile", {"--screenshot-at", "5"}, 2, "--screenshot-at needs a value"},
        CommandLine{"FramesZero", {"--frames", "0"}, 2, "--frames: \"0\""},
        CommandLine{"EmptyDataFolder", {"--headless", "--data-dir", ""}, 2, "--data-dir needs a folder"},
        CommandLine{"UnknownOption", {"--levels", "3"}, 2, "unknown option --levels"},
        CommandLine{"CheckLevelsWithoutLevels",
                    {"--check-levels", "--assets", "/nonexistent/ropeslide-assets"},
                    1,
                    "no level files found in /nonexistent/ropeslide-assets/levels"},
        CommandLine{"RecordHeadless",
                    {"--headless", "--max-levels", "1", "--record", "track.json"},
                    0,
                    "--record records a window session; this run records nothing"},
        CommandLine{"ScreenshotHeadless",
                    {"--headless", "--max-levels", "1", "--screenshot-at", "5", "a.png"},
                    0,
                    "--screenshot-at needs a window; this run takes no screenshot"}),
    [](const auto& info) { return std::string(info.param.name); });

// The summary of a headless run names the level the store file holds, which the
// next start finds: a run whose writes failed must not claim the progress it only
// kept in memory.
TEST(CommandLine, AHeadlessRunWhoseStoreCannotBeWrittenReportsTheLevelTheFileHolds) {
    const fs::path dir = fs::temp_directory_path() / ("rs_cli_unsaved_" + std::to_string(::getpid()));
    // A folder left under a reused process id could hold a store past level 1, and the expected
    // levels below would be wrong.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> args = {
        "--assets",   ROPESLIDE_ASSETS_DIR, "--data-dir", (dir / "data").string(),
        "--headless", "--max-levels",       "1"};
    const Outcome saved = Ropeslide(args, dir);
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    // The newline is part of the match: it rules out a summary that goes on to say the progress
    // was not saved.
    EXPECT_NE(saved.output.find("1 won, 0 not won; stored level 2\n"), std::string::npos) << saved.output;

    // A folder at the store's WAL path: the file is read and played, but not written.
    fs::remove(dir / "data" / "store.db-wal");
    // create_directories throws if a regular file is in the way, hence the removal before it. The
    // inner folder keeps this one from being empty, so a plain rmdir cannot clear it.
    fs::create_directories(dir / "data" / "store.db-wal" / "inside");
    const Outcome unsaved = Ropeslide(args, dir);
    EXPECT_EQ(unsaved.exitCode, 0) << unsaved.output;
    EXPECT_NE(unsaved.output.find("level 2 (scene 2): won"), std::string::npos) << unsaved.output;
    EXPECT_NE(unsaved.output.find("progress will not be saved"), std::string::npos) << unsaved.output;
    // Winning level 1 stored 2, so after winning level 2 a summary taken from memory would name 3;
    // the file still holds 2.
    EXPECT_NE(unsaved.output.find("stored level 2 (this run's progress was not saved)"), std::string::npos)
        << unsaved.output;
    fs::remove_all(dir);
}

// The name goes into the shell command unquoted, so it must be a plain word.
bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(CommandLine, AScreenshotOfTheLastFrameIsWritten) {
    if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing; the screenshot needs a window";
    const fs::path dir = fs::temp_directory_path() / ("rs_cli_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "last.png";
    // Frame 20 of 20 is the boundary: the picture has to be written before the game ends. The
    // prefix keeps ASAN_OPTIONS if the caller set it, and timeout turns a hang into exit code 124.
    const Outcome run = Ropeslide(
        {"--assets", ROPESLIDE_ASSETS_DIR, "--data-dir", (dir / "data").string(), "--screenshot-at", "20",
         shot.string(), "--frames", "20"},
        // The GL driver is unloaded before a sanitizer build's leak check, so what it
        // keeps reads as leaks from an unknown module that no suppression can name.
        dir,
        "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} timeout 120 xvfb-run -a -s '-screen 0 540x960x24' ");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The existence check comes first because file_size throws on a missing file.
    EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 0) << run.output;
    fs::remove_all(dir);
}

}  // namespace
