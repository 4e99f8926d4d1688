/*
 * Checks a key-value store kept in a SQLite file: what it returns, what survives a reopen, a kill
 * or a full disk, and what it does with files it cannot use. Nearly all tests work in a temporary
 * folder of their own and judge the store by opening the same path again, since a store answers
 * reads from memory and only a new one shows what reached the disk. Tests that need a kill, a
 * resource limit or another user do that part in a child process, so the test runner keeps its own
 * state. A child's findings come back as text, where an empty string means success.
 */
#include "runtime/prefs.h"
#include "tests/support/child.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using quirk::PrefsStore;
using quirk::test::inChild;

namespace {

// A fresh folder per test, removed with everything in it.
struct TempDir {
    fs::path dir;
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer. The folder is made for its owner alone; tests that switch user must widen its
    // permissions first.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "quirk-prefs-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (made == nullptr)
            std::abort();
        dir = made;
    }
    ~TempDir() {
        // The error code form of remove_all reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
};

// Opens a store that must raise no complaint. The warning starts out non-empty, so the check also
// proves that a good open clears it. The result can still be null after a failed check, which is
// why callers test it before use.
std::unique_ptr<PrefsStore> openClean(const std::string& path) {
    std::string warning = "untouched";
    auto store = PrefsStore::open(path, &warning);
    EXPECT_NE(store, nullptr) << warning;
    EXPECT_EQ(warning, "");
    return store;
}

// Reads raw bytes, without newline translation. A file that cannot be opened gives an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what was there. Empty bytes still create the file, with length 0.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Values
//-----------------------------------------------------------------------------

TEST(PrefsStore, MissingValuesReadAsZeroAndEmpty) {
    TempDir tmp;
    auto store = openClean(tmp.file("prefs.db"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->path(), tmp.file("prefs.db"));
    EXPECT_EQ(store->getInt("7"), 0);
    EXPECT_EQ(store->getString("file"), "");
    EXPECT_FALSE(store->hasInt("7"));
    EXPECT_FALSE(store->hasString("file"));

    // A written zero or empty string is present, not missing.
    store->setInt("7", 0);
    store->setString("file", "");
    EXPECT_TRUE(store->hasInt("7"));
    EXPECT_TRUE(store->hasString("file"));
    // Presence is kept per kind: "7" was written only as an int and "file" only as a string.
    EXPECT_FALSE(store->hasString("7"));
    EXPECT_FALSE(store->hasInt("file"));
    EXPECT_EQ(store->lastError(), "");
}

TEST(PrefsStore, ValuesSurviveCloseAndReopen) {
    struct Case {
        std::string key;
        int number;
        std::string text;
    };
    // Keys and texts with a NUL are built with an explicit length, because a plain literal would
    // end at the NUL. If keys were cut there, "a\0b" and "a" would be one entry and the later 4
    // would replace the 3. The quotes and SQL text must come back as plain data.
    const std::vector<Case> cases = {
        {"7", 1, "level7"},
        {"showad", 0, ""},
        {"", -1, "empty key"},
        {"it's'); DROP TABLE prefs; --", INT_MAX, "'); DELETE FROM prefs; --"},
        {"min", INT_MIN, std::string("nul\0inside", 10)},
        {std::string("a\0b", 3), 3, "key with a nul"},
        {"a", 4, "prefix of the key above"},
        {"ключ", 5, "значение ✓"},
        {std::string(300, 'k'), 6, std::string(100000, 'v')},
    };
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    {
        auto store = openClean(path);
        ASSERT_NE(store, nullptr);
        for (const Case& c : cases) {
            // The complement differs from the number for every int and cannot overflow, while
            // negating INT_MIN would. For 1 it writes -2 first, so a lost overwrite shows.
            store->setInt(c.key, ~c.number); // overwritten below
            store->setInt(c.key, c.number);
            store->setString(c.key, c.text);
        }
        EXPECT_EQ(store->lastError(), "");
    }
    // The second round shows that opening, reading and closing the store left its content as it
    // was.
    for (int round = 0; round < 2; ++round) {
        auto store = openClean(path);
        ASSERT_NE(store, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE("key \"" + c.key + "\"");
            EXPECT_TRUE(store->hasInt(c.key));
            EXPECT_EQ(store->getInt(c.key), c.number);
            EXPECT_EQ(store->getString(c.key), c.text);
        }
        // This key lies between the stored "a" and "a\0b" and must match neither, so length counts
        // and not just the text before the NUL.
        EXPECT_FALSE(store->hasInt(std::string("a\0", 2)));
    }
}

TEST(PrefsStore, IntAndStringUnderTheSameKeyAreSeparate) {
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    {
        auto store = openClean(path);
        ASSERT_NE(store, nullptr);
        store->setInt("7", 3);
        store->setString("7", "seven");
        // Each kind is overwritten after the other was written under the same key, so a row
        // replaced by key alone would lose one of the two.
        store->setInt("7", 4);
        EXPECT_EQ(store->getString("7"), "seven");
        store->setString("file", "save2");
        store->setInt("file", 9);
        store->setString("file", "save3");
        EXPECT_EQ(store->getInt("file"), 9);
    }
    auto store = openClean(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("7"), 4);
    EXPECT_EQ(store->getString("7"), "seven");
    EXPECT_EQ(store->getInt("file"), 9);
    EXPECT_EQ(store->getString("file"), "save3");
}

// Reads come from memory: a value changed in the file behind the store's back is not
// seen until the store is opened again, so getInt never goes to SQLite.
TEST(PrefsStore, ReadsDoNotTouchTheFile) {
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    auto store = openClean(path);
    ASSERT_NE(store, nullptr);
    store->setInt("showad", 1);
    store->setString("file", "mine");

    sqlite3* other = nullptr;
    // A second connection to the same file, opened while the store is still in use, plays the
    // outside program.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "UPDATE prefs SET value = 2 WHERE key = 'showad';"
                           "UPDATE prefs SET value = 'theirs' WHERE key = 'file';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // sqlite3_changes counts the last statement only, here the string. That the int row changed
    // too is shown by the 2 read after the reopen.
    ASSERT_EQ(sqlite3_changes(other), 1);
    sqlite3_close(other);

    EXPECT_EQ(store->getInt("showad"), 1);
    EXPECT_EQ(store->getString("file"), "mine");
    // Closes the first store before the second one opens; plain assignment would open the new one
    // while the old was still alive.
    store.reset();
    store = openClean(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("showad"), 2);
    EXPECT_EQ(store->getString("file"), "theirs");
}

//-----------------------------------------------------------------------------
// [SECTION] Durability
//-----------------------------------------------------------------------------

namespace {

// The child's stream of writes: write number `seq` is fully determined by `seq`. Ints
// and strings share the key names, and some strings span several pages.
struct Write {
    std::string key;
    bool isInt;
    // Filled for strings too, but compared only when isInt is set.
    int number;
    std::string text;
};

// Keys repeat every 29 writes and kinds every 3, so after 87 writes each key has been written as
// both. Write 30 goes to key "1" as the string "v30" and 30 x's.
Write writeNumber(std::uint64_t seq) {
    Write w;
    w.key = std::to_string(seq % 29);
    w.isInt = seq % 3 != 0;
    // The product is cut to its low 32 bits, which gives large and negative values: write 1
    // becomes -1640531535. As the factor is odd, two writes less than 2^32 apart never share a
    // number, so a stale value cannot pass for a new one.
    w.number = static_cast<int>(static_cast<std::uint32_t>(seq * 2654435761u));
    // Only multiples of 3 are strings, so the 9000 long text turns up at multiples of 150. Other
    // lengths run from 0 to 199, after the "v" and the number.
    if (!w.isInt)
        w.text = "v" + std::to_string(seq) + std::string(seq % 50 == 0 ? 9000 : seq % 200, 'x');
    return w;
}

using Model = std::map<std::pair<std::string, bool>, Write>; // (key, isInt) -> last write

// Asks for presence as well as value, because a missing entry reads as 0 or as an empty string.
bool holds(const PrefsStore& store, const Write& w) {
    return w.isInt ? store.hasInt(w.key) && store.getInt(w.key) == w.number
                   : store.hasString(w.key) && store.getString(w.key) == w.text;
}

bool present(const PrefsStore& store, const std::string& key, bool isInt) {
    return isInt ? store.hasInt(key) : store.hasString(key);
}

} // namespace

// A child writes without pause and reports each write after it returns; it is killed at
// a random moment. Every reported write must be in the file afterwards. The one write
// in flight at the kill may or may not be there.
TEST(PrefsStore, EveryReturnedWriteSurvivesKill) {
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    // The fixed seed repeats the chosen report counts and pauses from run to run. The exact point
    // of each kill still depends on scheduling.
    std::mt19937 random(1234);
    Model model;
    // The numbering runs on across children, because they all write to the same file and the model
    // carries over.
    std::uint64_t next = 0; // first write number of the next child

    // Hundreds of kills by default; QUIRK_STORM_ROUNDS sets more for a long run.
    const char* asked = std::getenv("QUIRK_STORM_ROUNDS");
    // atoi gives 0 for text that is no number, and max lifts that to one round.
    const int rounds = asked != nullptr ? std::max(1, std::atoi(asked)) : 300;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Round 0 kills right after the start, mostly inside the first open; later rounds
        // after 1..500 reports and a random pause, so the kill lands anywhere in a write.
        const int reportsBeforeKill = round == 0 ? 0 : std::uniform_int_distribution<int>(1, 500)(random);
        const int pauseMicros = std::uniform_int_distribution<int>(0, 300)(random);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child keeps only the writing end.
            close(fds[0]);
            auto store = PrefsStore::open(path, nullptr);
            // The child must never return into the test. _exit also skips destructors, so its copy
            // of TempDir cannot delete the folder the parent still uses. The codes 2, 3 and 4 tell
            // which step failed.
            if (store == nullptr)
                _exit(2);
            for (std::uint64_t seq = next;; ++seq) {
                Write w = writeNumber(seq);
                if (w.isInt)
                    store->setInt(w.key, w.number);
                else
                    store->setString(w.key, w.text);
                if (!store->lastError().empty())
                    _exit(3);
                // The number is sent only after the store call has returned, so each report in the
                // pipe stands for a finished write. A write this small goes into a pipe whole or
                // not at all, so the kill cannot leave half a number.
                if (write(fds[1], &seq, sizeof seq) != sizeof seq)
                    _exit(4);
            }
        }
        // The parent must drop its writing end, or the read loop after the kill would wait forever
        // and never see the end of the pipe.
        close(fds[1]);
        std::uint64_t seq = 0;
        std::int64_t reported = 0;
        std::uint64_t lastReported = 0;
        // Waits for the chosen number of reports. It also stops when the child ends early, as the
        // pipe then closes.
        while (reported < reportsBeforeKill && read(fds[0], &seq, sizeof seq) == sizeof seq) {
            ++reported;
            lastReported = seq;
        }
        usleep(static_cast<useconds_t>(pauseMicros));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that left through one of its exit codes was not killed, so this catches failed
        // opens, stores and reports.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        // Reports already in the pipe are writes that returned before the kill.
        while (read(fds[0], &seq, sizeof seq) == sizeof seq) {
            ++reported;
            lastReported = seq;
        }
        close(fds[0]);

        if (reported > 0) {
            // Reports must come without gaps: with next at 100 and 7 reports, the last one is 106.
            EXPECT_EQ(lastReported, next + static_cast<std::uint64_t>(reported) - 1);
            // Replays the reported writes in order, so the model keeps the last one for each key
            // and kind. This must precede the check of the file.
            for (std::uint64_t s = next; s <= lastReported; ++s) {
                Write w = writeNumber(s);
                model[{w.key, w.isInt}] = w;
            }
            next = lastReported + 1;
        }

        // A kill must not make the file count as damaged, so this open has to be free of warnings
        // as well.
        auto store = openClean(path);
        ASSERT_NE(store, nullptr);
        // The next child starts again with the write that was in flight.
        const Write inFlight = writeNumber(next);
        // If the unreported write did land, it becomes the expected value. If not, the model keeps
        // the older value and the loop below demands that one, so a half-written value fails
        // either way.
        if (holds(*store, inFlight))
            model[{inFlight.key, inFlight.isInt}] = inFlight;
        // Covers all 58 slots, 29 keys in two kinds, including those no child has reached yet,
        // which must be absent.
        for (std::uint64_t k = 0; k < 29; ++k) {
            for (bool isInt : {true, false}) {
                const std::string key = std::to_string(k);
                auto it = model.find({key, isInt});
                if (it == model.end()) {
                    EXPECT_FALSE(present(*store, key, isInt)) << "key " << key << " int " << isInt;
                } else {
                    EXPECT_TRUE(holds(*store, it->second)) << "key " << key << " int " << isInt;
                }
            }
        }
        // The first round may be killed before any report; later ones waited for at least one.
        if (round > 0) {
            EXPECT_GT(reported, 0);
        }
    }
}

// A write the disk refuses (here: the file size limit) leaves the value readable,
// reports it, and gets it to disk with the next write once there is room.
TEST(PrefsStore, FailedWriteIsReportedAndRetried) {
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    const std::string big(1 << 20, 'b');
    // The size limit and the signal setting apply to a whole process, so they are changed in a
    // child.
    std::string failure = inChild([&]() -> std::string {
        auto store = PrefsStore::open(path, nullptr);
        if (store == nullptr)
            return "open failed";
        store->setInt("7", 1);
        // A file that does not exist counts as size 0, since the log need not be there.
        auto sizeOf = [](const std::string& file) {
            std::error_code ec;
            auto size = fs::file_size(file, ec);
            return ec ? 0 : size;
        };
        // The limit holds for each file separately, so it is set from the larger of the database
        // and its log. The extra 4096 bytes are far too few for the 1 MiB string.
        auto size = std::max(sizeOf(path), sizeOf(path + "-wal"));
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        // Only the soft limit is lowered. The hard limit stays, which lets the process raise the
        // soft one again later.
        rlimit tight = original;
        tight.rlim_cur = static_cast<rlim_t>(size) + 4096;
        // By default this signal ends a process that writes past the limit. When it is ignored,
        // the write call fails with an error the store can report.
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &tight) != 0)
            return "setrlimit failed";

        store->setString("file", big);
        if (store->getString("file") != big)
            return "value not kept after failed write";
        const std::string error = store->lastError();
        if (error.find(path) == std::string::npos || error.find("\"file\"") == std::string::npos)
            return "lastError does not name the file and key: \"" + error + "\"";
        store->setInt("7", 2); // still failing: the big string is retried first
        if (store->lastError().empty())
            return "lastError cleared while the big string is unsaved";

        setrlimit(RLIMIT_FSIZE, &original);
        // Writing a third key is what sets off the retry: the big string and the second value of
        // "7" must go to disk along with it.
        store->setInt("8", 1);
        if (!store->lastError().empty())
            return "lastError after room came back: " + store->lastError();
        return "";
    });
    EXPECT_EQ(failure, "");

    // The child's store held these values in memory even while writes failed, so only this new
    // open proves that they reached the file.
    auto store = openClean(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getString("file"), big);
    EXPECT_EQ(store->getInt("7"), 2);
    EXPECT_EQ(store->getInt("8"), 1);
}

//-----------------------------------------------------------------------------
// [SECTION] Damaged files
//-----------------------------------------------------------------------------

namespace {

// A real store file with enough entries to span many pages, closed cleanly.
std::string realStoreBytes(const TempDir& tmp) {
    // The store lives in an inner block so that it is closed before the bytes are read. While it
    // is open, recent values may be in the -wal file and missing from these bytes.
    const std::string path = tmp.file("source.db");
    {
        auto store = PrefsStore::open(path, nullptr);
        for (int i = 0; i < 400; ++i)
            store->setString("level" + std::to_string(i), std::string(100, 'x'));
    }
    std::string bytes = readFile(path);
    fs::remove(path);
    return bytes;
}

// Makes a valid SQLite file with a layout of the caller's choosing and returns its bytes. The file
// is removed afterwards, so the next call begins with an empty database.
std::string foreignDatabaseBytes(const TempDir& tmp, const char* sql) {
    const std::string path = tmp.file("foreign.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::string bytes = readFile(path);
    fs::remove(path);
    return bytes;
}

} // namespace

TEST(PrefsStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir tmp;
    const std::string real = realStoreBytes(tmp);
    // The cases below cut at 3 pages and overwrite up to the end of page 6, so the source must be
    // longer than that.
    ASSERT_GE(real.size(), 8u * 4096u);
    std::mt19937 random(99);
    std::string garbage(8192, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random());

    std::string badMagic = real.substr(0, real.size() / 2);
    // A SQLite file begins with a 16 byte signature, and this text is exactly 16 characters long,
    // so nothing after it shifts.
    badMagic.replace(0, 16, "not a store file");
    std::string badPageSize = real.substr(0, real.size() / 3);
    // SQLite keeps the page size in bytes 16 and 17, high byte first. 0x1234 is 4660, which is no
    // power of two and so not a valid size.
    badPageSize[16] = '\x12';
    badPageSize[17] = '\x34';
    // The header stays whole and describes a longer file than the three pages left.
    std::string cutShort = real.substr(0, 3 * 4096);
    // The first two pages stay intact and bytes 8192 to 24575 are overwritten. The header is
    // therefore good, and the damage shows only further in.
    std::string trashedPages = real;
    for (size_t i = 2 * 4096; i < 6 * 4096; ++i)
        trashedPages[i] = static_cast<char>(random());

    struct Case {
        const char* name;
        std::string bytes;
        std::string wal; // leftover -wal next to it, if not empty
    };
    // The last three are sound SQLite files in which the name prefs belongs to a table or index of
    // another shape. They must be moved aside just like broken ones.
    const std::vector<Case> cases = {
        {"random bytes", garbage, ""},
        {"short text file", "hello", ""},
        {"random bytes with a leftover log", garbage, garbage.substr(0, 5000)},
        {"truncated, magic overwritten", badMagic, ""},
        {"truncated, bad page size", badPageSize, ""},
        {"truncated to three pages", cutShort, ""},
        {"pages overwritten", trashedPages, ""},
        {"another program's table", foreignDatabaseBytes(tmp, "CREATE TABLE prefs (name TEXT, score REAL)"),
         ""},
        {"no primary key", foreignDatabaseBytes(tmp, "CREATE TABLE prefs (key TEXT, kind TEXT, value)"), ""},
        {"index with our name", foreignDatabaseBytes(tmp, "CREATE TABLE t (a); CREATE INDEX prefs ON t (a)"),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the copy set aside is number 1 every time.
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        writeFile(path, c.bytes);
        if (!c.wal.empty())
            writeFile(path + "-wal", c.wal);

        std::string warning;
        auto store = PrefsStore::open(path, &warning);
        ASSERT_NE(store, nullptr) << warning;
        const std::string aside = path + ".damaged-1";
        // The warning must name both the old and the new path in quotes and stay on a single line.
        EXPECT_NE(warning.find("\"" + path + "\""), std::string::npos) << warning;
        EXPECT_NE(warning.find("\"" + aside + "\""), std::string::npos) << warning;
        EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing kilobytes of binary data.
        EXPECT_TRUE(readFile(aside) == c.bytes) << "moved file differs";
        if (!c.wal.empty()) {
            EXPECT_TRUE(readFile(aside + "-wal") == c.wal) << "moved log differs";
        }

        EXPECT_FALSE(store->hasInt("level1"));
        // Some of the damaged inputs come from a store that held "level1" as a string. The fresh
        // store starts empty and takes over nothing from them.
        EXPECT_FALSE(store->hasString("level1"));
        store->setInt("7", 5);
        store->setString("file", "new");
        EXPECT_EQ(store->lastError(), "");
        store.reset();
        // The second open must be silent: the fresh store is a normal one and the damage is
        // reported once.
        store = openClean(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("7"), 5);
        EXPECT_EQ(store->getString("file"), "new");
    }
}

TEST(PrefsStore, LaterDamageDoesNotOverwriteEarlierCopies) {
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    // The store of each round closes at the end of the loop body, before the next round writes new
    // damage over its file. The copies must then be numbered 1, 2 and 3.
    for (int n = 1; n <= 3; ++n) {
        const std::string bytes = "damage number " + std::to_string(n);
        writeFile(path, bytes);
        std::string warning;
        auto store = PrefsStore::open(path, &warning);
        ASSERT_NE(store, nullptr) << warning;
        const std::string aside = path + ".damaged-" + std::to_string(n);
        EXPECT_NE(warning.find(aside), std::string::npos) << warning;
        EXPECT_EQ(readFile(aside), bytes);
    }
    EXPECT_EQ(readFile(path + ".damaged-1"), "damage number 1");
}

// A store emptied to 0 bytes (a crash mid-truncate, a tool) held progress once: it is
// said, kept aside, and a fresh store takes its place.
TEST(PrefsStore, AnEmptiedFileIsSaidAndKeptAside) {
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    writeFile(path, "");
    std::string warning;
    auto store = PrefsStore::open(path, &warning);
    ASSERT_NE(store, nullptr) << warning;
    // An empty file needs a check of its own, because SQLite accepts a file of 0 bytes as a new,
    // empty database.
    EXPECT_NE(warning.find("the file is empty"), std::string::npos) << warning;
    EXPECT_NE(warning.find(path + ".damaged-1"), std::string::npos) << warning;
    EXPECT_TRUE(fs::exists(path + ".damaged-1"));
    store->setInt("7", 1);
    EXPECT_TRUE(store->lastError().empty()) << store->lastError();
    store.reset();
    EXPECT_EQ(openClean(path)->getInt("7"), 1);
}

TEST(PrefsStore, NoStoreWhenTheFolderIsMissing) {
    TempDir tmp;
    const std::string path = tmp.file("missing/prefs.db");
    std::string warning;
    EXPECT_EQ(PrefsStore::open(path, &warning), nullptr);
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_NE(warning.find("does not exist"), std::string::npos) << warning;
    // The warning pointer may be null on the failing path too.
    EXPECT_EQ(PrefsStore::open(path, nullptr), nullptr);
    EXPECT_EQ(PrefsStore::open("", &warning), nullptr);
    EXPECT_NE(warning, "");
}

TEST(PrefsStore, NoStoreWhenThePathIsAFolder) {
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    fs::create_directory(path);
    std::string warning;
    EXPECT_EQ(PrefsStore::open(path, &warning), nullptr);
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_TRUE(fs::is_directory(path)); // not moved aside
}

// A log without its shared-memory file, in a folder that cannot be written (a store
// copied off a crashed run, say): SQLite cannot open it in place; it is read from a copy,
// every value of the log included, and the files are left as they are.
TEST(PrefsStore, ALogWithoutSharedMemoryInAReadOnlyFolderIsRead) {
    TempDir tmp;
    // The child may run as another user, who could not enter a folder that mkdtemp made for its
    // owner alone.
    fs::permissions(tmp.dir, fs::perms::all);
    const std::string source = tmp.file("source.db");
    const std::string folder = tmp.file("kept");
    fs::create_directory(folder);
    {
        auto store = PrefsStore::open(source, nullptr);
        ASSERT_NE(store, nullptr);
        store->setInt("7", 5);
        store->setString("file", "o");
        // Copied while open: the values are in the log, not yet in the file.
        ASSERT_TRUE(fs::exists(source + "-wal"));
        // Only the database and its log are copied. The -shm file is left out, which makes the
        // case under test.
        fs::copy_file(source, folder + "/prefs.db");
        fs::copy_file(source + "-wal", folder + "/prefs.db-wal");
    }
    const std::string path = folder + "/prefs.db";
    const auto walBytes = fs::file_size(path + "-wal");
    // Read and execute let the folder be listed and entered, but nothing can be created in it, so
    // SQLite cannot add the -shm file it needs beside a log.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string failure = inChild([&]() -> std::string {
        // Root ignores permission bits, so it has to be given up first. The group goes before the
        // user, because after setuid the process may no longer change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return "cannot drop root";
        std::string warning;
        auto store = PrefsStore::open(path, &warning);
        if (store == nullptr)
            return "not opened: " + warning;
        if (store->getInt("7") != 5 || store->getString("file") != "o")
            return "the log's values are not read";
        if (!store->readOnly())
            return "not read-only";
        return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(fs::exists(path + "-shm"));
    // Neither a new -shm file nor a log of another size may be left: reading must not fold the log
    // into the database.
    EXPECT_EQ(fs::file_size(path + "-wal"), walBytes);
    // Gives back the write permission, without which an ordinary user could not delete the
    // folder's files at the end.
    fs::permissions(folder, fs::perms::owner_all);
}

// Permissions, checked as an ordinary user (a child that drops root if need be).
TEST(PrefsStore, FilesAndFoldersWithoutPermission) {
    TempDir tmp;
    fs::permissions(tmp.dir, fs::perms::all);
    const std::string readOnlyFolder = tmp.file("locked");
    fs::create_directory(readOnlyFolder);
    const std::string unreadable = tmp.file("unreadable.db");
    const std::string readOnly = tmp.file("readonly.db");
    const std::string inLockedFolder = readOnlyFolder + "/kept.db";
    // All three stores are written and closed while everything is still writable; the permissions
    // are taken away afterwards.
    for (const std::string& path : {unreadable, readOnly, inLockedFolder}) {
        auto store = PrefsStore::open(path, nullptr);
        ASSERT_NE(store, nullptr);
        store->setInt("7", 1);
    }
    const uid_t user = geteuid() == 0 ? 65534 : geteuid(); // "nobody" when run as root
    // Makes the child's user the owner, so the file modes set below are the owner's modes for it.
    // The -1 leaves the group alone. For an ordinary user this changes nothing and is allowed.
    ASSERT_EQ(chown(unreadable.c_str(), user, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chown(readOnly.c_str(), user, static_cast<gid_t>(-1)), 0);
    fs::permissions(readOnlyFolder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::others_read | fs::perms::group_exec |
                                        fs::perms::others_exec);
    fs::permissions(unreadable, fs::perms::none);
    // This file lies in a writable folder, so its own mode alone blocks writing. The third file is
    // blocked by its folder as well.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(inLockedFolder, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    std::string failure = inChild([&]() -> std::string {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return "cannot drop root";
        std::string warning;
        // With no file to read there is no progress to show, so a folder that refuses writes gives
        // no store at all.
        if (PrefsStore::open(readOnlyFolder + "/prefs.db", &warning) != nullptr)
            return "store created in a read-only folder";
        if (warning.find("not writable") == std::string::npos)
            return "read-only folder: " + warning;

        // An unreadable file is of no use: moved aside, a fresh store takes its place.
        auto fresh = PrefsStore::open(unreadable, &warning);
        if (fresh == nullptr)
            return unreadable + ": " + warning;
        if (warning.find(unreadable + ".damaged-1") == std::string::npos)
            return unreadable + " not moved aside: " + warning;
        fresh->setInt("7", 2);
        if (!fresh->lastError().empty() || fresh->getInt("7") != 2)
            return unreadable + ": fresh store not writable: " + fresh->lastError();

        // An intact store that cannot be written (its own permissions, or its folder's)
        // is the player's progress: read, never moved, writes kept for the session.
        for (const std::string& path : {readOnly, inLockedFolder}) {
            auto store = PrefsStore::open(path, &warning);
            if (store == nullptr)
                return path + ": not opened: " + warning;
            if (warning.find("cannot be saved") == std::string::npos || !store->readOnly())
                return path + ": not said to be read-only: " + warning;
            if (store->getInt("7") != 1)
                return path + ": progress not read";
            // The new value must be readable for the rest of the session, while lastError says
            // that it was not saved.
            store->setInt("7", 3);
            if (store->getInt("7") != 3 || store->lastError().find("read-only") == std::string::npos)
                return path + ": write not kept in memory or not reported: " + store->lastError();
        }
        return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(fs::exists(unreadable + ".damaged-1"));
    // Files that can be read but not written must stay in place; only the unreadable one was
    // moved.
    EXPECT_FALSE(fs::exists(readOnly + ".damaged-1"));
    EXPECT_FALSE(fs::exists(inLockedFolder + ".damaged-1"));
    fs::permissions(readOnlyFolder, fs::perms::owner_all);
    EXPECT_EQ(openClean(readOnly)->getInt("7"), 1) << "a read-only store is never written";
}

// The page copies its store out of memory after each write: it is told of every write
// that reached the file, and of no other.
TEST(PrefsStore, EveryWriteThatReachesTheFileIsToldOnce) {
    TempDir tmp;
    const std::string path = tmp.file("prefs.db");
    std::vector<std::string> told;
    // The hook is static and serves every store in the process. It receives the path of the file
    // that was written.
    PrefsStore::onEveryWrite([&](const std::string& file) { told.push_back(file); });
    {
        auto store = openClean(path);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(told.empty()) << "opening is no write";
        store->setInt("level", 2);
        store->setInt("level", 2); // the same value: nothing is written
        store->setString("name", "Pip");
        (void)store->getInt("level");
        // Two entries for three set calls and a read: the first "level" and "name" reached the
        // file.
        EXPECT_EQ(told, (std::vector<std::string>{path, path}));
    }
    std::string warning;
    {
        fs::permissions(tmp.dir, fs::perms::owner_read | fs::perms::owner_exec);
        auto readOnly = PrefsStore::open(path, &warning);
        // Root can write in spite of the permission bits, so this part is checked only when the
        // store really opened read-only.
        if (readOnly && readOnly->readOnly()) {
            readOnly->setInt("level", 3); // kept in memory only: nothing reached the file
            EXPECT_EQ(told.size(), 2u);
        }
        fs::permissions(tmp.dir, fs::perms::owner_all);
    }
    // The hook holds a reference to the local vector, so it must be removed before the test ends,
    // or a store in a later test would write through a dangling reference.
    PrefsStore::onEveryWrite({});
}
