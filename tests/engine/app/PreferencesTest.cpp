/*
 * Checks integer preferences against real files in temporary folders. A Preferences object reads
 * its file when it is constructed, changes are made in memory, and Save writes them out as a
 * header line followed by key=value lines. The tests therefore build the object after the file is
 * in place, then look at the raw bytes, at the folder's entries or at a second object built on the
 * same file. Problems show up as warnings, so LogCapture has to exist before the object whose
 * loading it should hear. Much of the code is about what Save may replace, and what must survive
 * when it fails.
 */
#include "engine/app/Preferences.h"

#include "engine/app/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The newline is part of the constant, so a whole file is this plus its lines, and a file saved
// without any values is exactly this string.
const std::string kHeader = "# oldhouse preferences v1\n";

using testsupport::LogCapture;
using testsupport::ScopedEnv;
using testsupport::TempDir;

// Binary mode keeps carriage returns and nul bytes as they are. A file that cannot be opened reads
// as an empty string, so a comparison with expected bytes still fails for a missing one.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is closed on return, so the bytes are in the file before a Preferences object reads
// it. The parent folder must already exist.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A set is used because directory_iterator gives no fixed order. Names starting with a dot are
// included, which is how leftover temporary files are noticed. Subfolders are listed but not
// entered.
std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(Preferences, ValuesSurviveSaveAndReload) {
    TempDir dir;
    const fs::path file = dir.path() / "preferences.txt";
    LogCapture log;
    {
        // The inner block ends the first object before the second is built, so the values below
        // can come only from the file.
        Preferences prefs(file);
        prefs.SetInt("volume", 3);
        prefs.SetInt("volume", 8);  // the last write wins
        // The two ends of the int range must pass; 2147483648, one past the upper end, is refused
        // in the corrupt file test below.
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetInt("zero", 0);
        prefs.SetInt("# not a comment, just a key", -42);
        prefs.SetInt("язык", 2);  // non-ASCII keys are fine
        ASSERT_TRUE(prefs.Save());
    }
    Preferences reloaded(file);
    EXPECT_EQ(reloaded.GetInt("volume"), 8);
    EXPECT_EQ(reloaded.GetInt("min"), INT_MIN);
    EXPECT_EQ(reloaded.GetInt("max"), INT_MAX);
    EXPECT_TRUE(reloaded.HasKey("zero"));
    // The default of 99 tells a stored 0 apart from a missing key.
    EXPECT_EQ(reloaded.GetInt("zero", 99), 0);
    EXPECT_EQ(reloaded.GetInt("язык"), 2);
    EXPECT_EQ(reloaded.GetInt("# not a comment, just a key"), -42);
    EXPECT_EQ(reloaded.GetInt("absent"), 0);
    EXPECT_EQ(reloaded.GetInt("absent", -7), -7);
    EXPECT_FALSE(reloaded.HasKey("absent"));
    EXPECT_EQ(ReadBytes(file).rfind(kHeader, 0), 0u) << "the file starts with its header";
    EXPECT_TRUE(log.warnings.empty());
}

TEST(Preferences, DeletedKeysStayDeletedOnDisk) {
    TempDir dir;
    const fs::path file = dir.path() / "preferences.txt";
    Preferences prefs(file);
    prefs.SetInt("keep", 1);
    prefs.SetInt("drop", 2);
    EXPECT_TRUE(prefs.HasKey("drop"));
    prefs.DeleteKey("drop");
    prefs.DeleteKey("never-set");  // harmless
    EXPECT_FALSE(prefs.HasKey("drop"));
    EXPECT_EQ(prefs.GetInt("drop", 5), 5);
    ASSERT_TRUE(prefs.Save());
    {
        Preferences reloaded(file);
        EXPECT_TRUE(reloaded.HasKey("keep"));
        EXPECT_FALSE(reloaded.HasKey("drop"));
    }
    // Memory is emptied at once, but the file changes only with the Save that follows, after which
    // the header alone is left.
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("keep"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadBytes(file), kHeader);
    EXPECT_FALSE(Preferences(file).HasKey("keep"));
}

TEST(Preferences, MissingFileReadsAsEmptyWithoutWarning) {
    TempDir dir;
    LogCapture log;
    // The folder is missing too, as on a first start, and that is no reason to warn.
    Preferences prefs(dir.path() / "not-there" / "preferences.txt");
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_TRUE(log.warnings.empty());
}

TEST(Preferences, HandEditedButValidFilesAreAccepted) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string key;
        int value;  // -1: key absent
    };
    const std::vector<Case> cases = {
        {"empty file", "", "volume", -1},
        {"header only, no newline", "# oldhouse preferences v1", "volume", -1},
        {"windows line endings", "# oldhouse preferences v1\r\nvolume=4\r\n", "volume", 4},
        {"blank lines and no final newline", kHeader + "\nvolume=5\n\nother=1", "volume", 5},
        {"byte order mark", "\xEF\xBB\xBF" + kHeader + "volume=6\n", "volume", 6},
        // Only the value is trimmed, so a key always reads back exactly as it was set.
        {"blanks around the value", kHeader + "volume = -7\t\n", "volume ", -7},
        {"duplicate key, last wins", kHeader + "volume=1\nvolume=9\n", "volume", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "preferences.txt";
        WriteBytes(file, c.bytes);
        LogCapture log;
        Preferences prefs(file);
        // -1 is both the default passed here and the mark for an absent key in the table, so no
        // case may store -1 as its value.
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.value);
        EXPECT_TRUE(log.warnings.empty());
    }
}

TEST(Preferences, CorruptFileReadsAsEmptyAndIsRewrittenWhole) {
    struct Case {
        const char* name;
        std::string bytes;
        int line;  // 0: the warning names no line
    };
    const std::vector<Case> cases = {
        {"wrong header", "# someone else's file\nvolume=3\n", 1},
        {"newer format", "# oldhouse preferences v2\nvolume=3\n", 1},
        {"no header", "volume=3\n", 1},
        {"line without '='", kHeader + "volume=3\nbrightness\n", 3},
        {"word for a value", kHeader + "volume=loud\n", 2},
        {"junk after the number", kHeader + "volume=3x\n", 2},
        {"empty value", kHeader + "volume=\n", 2},
        {"fraction", kHeader + "volume=1.5\n", 2},
        {"too large", kHeader + "volume=3\nbig=2147483648\n", 3},
        {"too small", kHeader + "small=-99999999999999999999\n", 2},
        {"empty key", kHeader + "=5\n", 2},
        {"control character in key", kHeader + "vol\x01ume=3\n", 2},
        {"binary junk", std::string("\x00\xff\xfe\x89PNG\r\n\x1a\n\x00\x00", 13), 1},
        {"nul inside a line", kHeader + std::string("volume=3\0\n", 10), 2},
        {"far too big to be ours", kHeader + std::string(2 << 20, '#'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "preferences.txt";
        WriteBytes(file, c.bytes);
        {
            // This capture and the first object end with the block, so the capture further down
            // hears only the reload of the rewritten file.
            LogCapture log;
            Preferences prefs(file);
            EXPECT_FALSE(prefs.HasKey("volume")) << "nothing from a corrupt file is trusted";
            // One warning for the whole file, which stops a file with many bad lines from flooding
            // the log.
            ASSERT_EQ(log.warnings.size(), 1u);
            const std::string& w = log.warnings[0];
            EXPECT_NE(w.find(file.string()), std::string::npos) << w;
            EXPECT_NE(w.find("expected"), std::string::npos) << w;
            if (c.line > 0) {
                EXPECT_NE(w.find("line " + std::to_string(c.line) + ":"), std::string::npos) << w;
            }

            // After a corrupt load the object is empty but usable, and a save is allowed to
            // replace the bad file.
            prefs.SetInt("fresh", 7);
            ASSERT_TRUE(prefs.Save());
        }
        EXPECT_EQ(ReadBytes(file), kHeader + "fresh=7\n");
        // The old bytes are kept aside, at most as many as a preferences file may hold.
        EXPECT_EQ(ReadBytes(dir.path() / "preferences.txt.corrupt"), c.bytes.substr(0, kMaxSmallFileSize));
        LogCapture log;
        EXPECT_EQ(Preferences(file).GetInt("fresh"), 7);
        EXPECT_TRUE(log.warnings.empty());
    }
}

TEST(Preferences, SaveCreatesMissingDirectoriesAndLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path nested = dir.path() / "config" / "oldhouse";
    Preferences prefs(nested / "preferences.txt");
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("b", 2);
    ASSERT_TRUE(prefs.Save());  // the second save replaces an existing file
    // Comparing the whole listing also catches stray files with names nobody thought of.
    EXPECT_EQ(Entries(nested), std::set<std::string>{"preferences.txt"});
    EXPECT_EQ(ReadBytes(nested / "preferences.txt"), kHeader + "a=1\nb=2\n");
}

// A link in the file's place could point anywhere (run as root, at /dev/null):
// the save replaces the link with a plain file and never touches its target.
TEST(Preferences, SaveReplacesALinkAndNeverWritesThroughIt) {
    TempDir dir;
    fs::create_directories(dir.path() / "elsewhere");
    const fs::path real = dir.path() / "elsewhere" / "oldhouse.txt";
    const fs::path pipe = dir.path() / "elsewhere" / "pipe";
    WriteBytes(real, kHeader + "a=1\n");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& target : {real, pipe}) {
        SCOPED_TRACE(target.string());
        const fs::path link = dir.path() / "preferences.txt";
        // Clears what the previous round left. On the first round there is nothing to remove,
        // which is not an error, and removing a link does not touch its target.
        fs::remove(link);
        fs::create_symlink(target, link);
        LogCapture log;
        Preferences prefs(link);
        prefs.SetInt("a", 2);
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_regular_file(link));
        EXPECT_EQ(ReadBytes(link), kHeader + "a=2\n");
    }
    // Still a=1, although a=2 was saved in its place through the link's path.
    EXPECT_EQ(ReadBytes(real), kHeader + "a=1\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// A pipe in the file's place once held the game at its first screen: the open
// waited for a writer that never came.
TEST(Preferences, APipeOrAFolderInTheFilesPlaceIsReadAsBrokenAndNeverReplaced) {
    TempDir dir;
    const fs::path file = dir.path() / "preferences.txt";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    LogCapture log;
    Preferences prefs(file);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("not a regular file"), std::string::npos) << log.warnings[0];
    prefs.SetInt("a", 1);
    // A corrupt regular file is set aside and replaced, but a pipe is left where it is, so the
    // save has to report failure.
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(fs::is_fifo(file));
    // Neither a temporary file nor a .corrupt copy may appear beside the pipe.
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"preferences.txt"});
}

TEST(Preferences, TemporariesOfInterruptedSavesAreCleanedOnlyWhenTheirSaverIsGone) {
    TempDir dir;
    // The child exits at once, which yields a process id that was real and is now free. _exit
    // skips the exit handlers and buffered output copied from the test process. The waitpid below
    // is needed because an unreaped child still counts as an existing process.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The name carries the saver's process id: for process 4321 it would be
    // .preferences.txt.tmp-4321-0. That id is how a later save can tell an abandoned temporary
    // from one in use.
    const std::string stale = ".preferences.txt.tmp-" + std::to_string(gone) + "-0";
    const std::string busy = ".preferences.txt.tmp-" + std::to_string(::getppid()) + "-3";  // a saver still running
    WriteBytes(dir.path() / stale, "half a sav");
    WriteBytes(dir.path() / busy, "half a sav");
    WriteBytes(dir.path() / ".other.tmp-1-1", "not ours");
    Preferences prefs(dir.path() / "preferences.txt");
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    // Only the file of the finished process is gone. The one with another base name stays, whoever
    // made it.
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"preferences.txt", busy, ".other.tmp-1-1"}));
}

TEST(Preferences, FailedSaveReturnsFalseAndWarns) {
    struct Case {
        const char* name;
        fs::path relativeFile;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*prepare)(const fs::path& root);
    };
    const std::vector<Case> cases = {
        {"directory path is a regular file", "blocker/preferences.txt",
         [](const fs::path& root) { WriteBytes(root / "blocker", "not a directory"); }},
        {"deeper below a regular file", "blocker/more/preferences.txt",
         [](const fs::path& root) { WriteBytes(root / "blocker", "not a directory"); }},
        {"target is a non-empty directory", "preferences.txt",
         [](const fs::path& root) { fs::create_directories(root / "preferences.txt" / "inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir.path());
        // Taken after prepare has put the obstacle in place, so the later comparison shows only
        // what the save itself left behind.
        const auto before = Entries(dir.path());
        LogCapture log;
        Preferences prefs(dir.path() / c.relativeFile);
        prefs.SetInt("volume", 3);
        EXPECT_FALSE(prefs.Save());
        EXPECT_FALSE(log.warnings.empty());
        EXPECT_EQ(Entries(dir.path()), before) << "no temporary file left behind";
        EXPECT_EQ(prefs.GetInt("volume"), 3) << "the values are still there to retry";
    }
}

TEST(Preferences, FailedWriteLeavesThePreviousFileIntact) {
    TempDir dir;
    const fs::path file = dir.path() / "preferences.txt";
    Preferences prefs(file);
    prefs.SetInt("volume", 3);
    ASSERT_TRUE(prefs.Save());
    const std::string before = ReadBytes(file);
    // Each line takes at least 7 bytes, as in "key0=0\n", so the new text is over 1400 bytes and
    // cannot fit the 64 byte limit set below.
    for (int i = 0; i < 200; ++i) prefs.SetInt("key" + std::to_string(i), i);

    // A file size limit makes the write fail part way, like a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, because an unprivileged process could
    // not raise it again afterwards.
    small.rlim_cur = 64;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that Save can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    LogCapture log;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedOk = prefs.Save();
    ::setrlimit(RLIMIT_FSIZE, &saved);  // before any assertion: gtest may write to a file
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"preferences.txt"});
    EXPECT_TRUE(prefs.Save()) << "works again once the disk has room";
    // The last key added is there, so the retried save wrote the values that the failed one could
    // not.
    EXPECT_EQ(Preferences(file).GetInt("key199"), 199);
}

TEST(Preferences, BadKeysAreRefusedWithAWarning) {
    // Such keys would break the line format: a=b with value 1 would be written as a=b=1, and a
    // newline would split the entry in two. The last entry is one character over the permitted
    // length.
    const std::vector<std::string> bad = {
        "",
        "a=b",
        "=",
        "line\nbreak",
        "carriage\rreturn",
        "tab\there",
        std::string("nul\0inside", 10),
        "delete\x7f",
        std::string(Preferences::kMaxKeyLength + 1, 'k'),
    };
    for (const auto& key : bad) {
        // PrintToString escapes control characters and nul bytes, so the trace shows which key was
        // in use.
        SCOPED_TRACE(testing::PrintToString(key));
        LogCapture log;
        TempDir dir;
        Preferences prefs(dir.path() / "preferences.txt");
        prefs.SetInt(key, 1);
        EXPECT_FALSE(prefs.HasKey(key));
        EXPECT_EQ(log.warnings.size(), 1u);
        // A refused key does not spoil the object: saving still works and writes the header alone.
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(ReadBytes(dir.path() / "preferences.txt"), kHeader);
    }
    TempDir dir;
    Preferences prefs(dir.path() / "preferences.txt");
    // The longest permitted key must work, so the limit is inclusive.
    const std::string longest(Preferences::kMaxKeyLength, 'k');
    prefs.SetInt(longest, 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(dir.path() / "preferences.txt").GetInt(longest), 1);
}

TEST(Preferences, DefaultLocationFollowsXdgConfigHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        fs::path expected;
    };
    // A relative XDG_CONFIG_HOME is treated like an empty or unset one, and the folder then comes
    // from HOME.
    const std::vector<Case> cases = {
        {"/srv/conf", "/home/player", "/srv/conf/oldhouse"},
        {"/srv/conf/", "/home/player", "/srv/conf/oldhouse"},
        {nullptr, "/home/player", "/home/player/.config/oldhouse"},
        {"", "/home/player", "/home/player/.config/oldhouse"},
        {"relative/conf", "/home/player", "/home/player/.config/oldhouse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // lexically_normal works on the text alone, so none of these folders has to exist.
        EXPECT_EQ(Preferences::DefaultDirectory().lexically_normal(), c.expected);
        EXPECT_EQ(Preferences::DefaultFile().lexically_normal(), c.expected / "preferences.txt");
    }
}

}  // namespace
}  // namespace engine
