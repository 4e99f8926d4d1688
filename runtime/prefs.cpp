#include "runtime/prefs.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <system_error>
#include <unistd.h>

namespace quirk {

//-----------------------------------------------------------------------------
// [SECTION] File format
//-----------------------------------------------------------------------------

namespace {

// One row per value. `kind` keeps an integer and a string under the same key apart,
// and the CHECK keeps a row's value readable as its kind.
constexpr const char* kCreateTable = R"sql(
CREATE TABLE IF NOT EXISTS prefs (
    key   TEXT NOT NULL,
    kind  TEXT NOT NULL,
    value NOT NULL,
    PRIMARY KEY (key, kind),
    CHECK ((kind = 'int' AND typeof(value) = 'integer'
                AND value BETWEEN -2147483648 AND 2147483647)
        OR (kind = 'string' AND typeof(value) = 'text'))
) WITHOUT ROWID
)sql";

constexpr const char* kUpsert = "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value";

constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

// The longest a store waits for another process's lock: when opening (once, at start or
// on a retry) and at exit for the last unsaved values. A write in a frame never waits.
constexpr int kOpenWaitMs = 50;
constexpr int kExitWaitMs = 2000;

const char* kindName(bool isInt) {
    return isInt ? "int" : "string";
}

// The file itself is bad (as opposed to the disk, the folder or memory): moving it
// aside and starting over will help.
bool isDamage(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // a schema that is not ours: wrong columns, no primary key
        return true;
    default:
        return false;
    }
}

// A file path as the path of an SQLite "file:" URI.
std::string uriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : path) {
        if (ch == '%' || ch == '?' || ch == '#' || ch < 0x20 || ch >= 0x7f) {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        } else {
            out += char(ch);
        }
    }
    return out;
}

std::string inQuotes(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

// Messages are single log lines; SQLite's integrity report can span several.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// Runs a statement that returns at most one row; `answer` receives its first column.
int runOne(sqlite3* db, const char* sql, std::string* answer) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (answer != nullptr && text != nullptr)
                *answer = reinterpret_cast<const char*>(text);
            rc = SQLITE_DONE;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Opening
//-----------------------------------------------------------------------------

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {}

PrefsStore::~PrefsStore() {
    if (!unsaved_.empty() && upsert_ != nullptr && !readOnly_) {
        // One last try for values whose write failed earlier, waiting a little for a lock.
        sqlite3_busy_timeout(db_, kExitWaitMs);
        for (const auto& [key, kind] : unsaved_)
            writeRow(key, kind);
    }
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
    if (!copyDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(copyDir_, ec);
    }
}

PrefsStore::Outcome PrefsStore::connect(std::string& reason) {
    int flags = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = path_;
    std::error_code ec;
    if (readOnly_ && std::filesystem::exists(path_ + "-wal", ec) &&
        !std::filesystem::exists(path_ + "-shm", ec)) {
        // A log without its shared-memory file, in a folder that cannot hold one: SQLite
        // cannot open it there. Read a copy of both instead; the originals stay as they are.
        char tmpl[] = "/tmp/quirk-prefs-read-XXXXXX";
        if (const char* dir = mkdtemp(tmpl)) {
            copyDir_ = dir;
            namespace fs = std::filesystem;
            fs::copy_file(path_, copyDir_ + "/prefs.db", ec);
            if (!ec)
                fs::copy_file(path_ + "-wal", copyDir_ + "/prefs.db-wal", ec);
            if (ec) {
                reason = "the store and its log cannot be copied to be read: " + ec.message();
                return Outcome::Failed;
            }
            name = copyDir_ + "/prefs.db";
            flags = SQLITE_OPEN_READWRITE;
        }
    } else if (readOnly_ && !std::filesystem::exists(path_ + "-wal", ec)) {
        // Reading a WAL database needs its shared-memory file, which a read-only folder
        // cannot hold. With no log beside it the file alone is the whole store, and
        // nobody else writes it (one store per file), so it can be read as immutable.
        name = "file:" + uriPath(path_) + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    auto fail = [&](int code) {
        reason = sqlite3_errstr(code);
        if (db_ != nullptr && sqlite3_errcode(db_) == code)
            reason = sqlite3_errmsg(db_);
        return isDamage(code) ? Outcome::Damaged : Outcome::Failed;
    };
    if (rc != SQLITE_OK) {
        reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // A file this process may not read is of no use; anything else (a folder that
        // cannot be written, no memory) is not the file's fault.
        if (std::filesystem::is_regular_file(path_, ec) && access(path_.c_str(), R_OK) != 0) {
            reason = "the file cannot be read";
            return Outcome::Damaged;
        }
        return Outcome::Failed;
    }
    // Until the file is known to be sound and ours, change nothing in it. SQLite would
    // otherwise checkpoint on close and delete a -wal that belongs to a damaged file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another process holding the lock must not hold a frame: opening waits a little,
    // writes not at all (a write the lock refuses stays in memory and is written again).
    sqlite3_busy_timeout(db_, kOpenWaitMs);
    // A file that cannot be written is still the player's progress: read it and keep
    // this session's writes in memory, but never move it.
    if (sqlite3_db_readonly(db_, "main") == 1)
        readOnly_ = true;

    // Reads the whole file once; cheap for a store this size, and it finds damage that a
    // plain read of our table would step over.
    std::string check;
    if ((rc = runOne(db_, "PRAGMA quick_check(1)", &check)) != SQLITE_OK)
        return fail(rc);
    if (check != "ok") {
        reason = "integrity check: " + check;
        return Outcome::Damaged;
    }

    std::string type;
    if ((rc = runOne(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", &type)) !=
        SQLITE_OK)
        return fail(rc);
    const bool fresh = type.empty();
    if (!fresh) {
        if (type != "table") {
            reason = "the name \"prefs\" is taken by something else (" + type + ")";
            return Outcome::Damaged;
        }
        // Preparing the upsert proves the table has our columns and key.
        if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
            SQLITE_OK)
            return fail(rc);
        if (Outcome loaded = loadRows(reason); loaded != Outcome::Ready)
            return loaded;
    }

    // Durability against the process being killed. A returned write must only have been
    // handed to the OS: once write() returns, the data is in the kernel's page cache and
    // reaches the disk whether or not the process lives. In WAL mode a commit appends to
    // the -wal file with write(); with synchronous=NORMAL it is not fsync'ed (only
    // checkpoints are), so a write costs no disk flush, and the log's checksummed frames
    // keep the file consistent even after a power loss, which at worst drops the last
    // few writes. synchronous=FULL would add an fsync per write and buys only the power
    // loss case. (OFF would also survive a kill, but can corrupt the file on power loss.)
    if (readOnly_) {
        if (fresh) {
            reason = "the file cannot be written";
            return Outcome::Failed;
        }
        return Outcome::Ready;
    }
    std::string mode;
    if ((rc = runOne(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK)
        return fail(rc);
    // Without shared memory SQLite refuses WAL and keeps its rollback journal, which is
    // just as safe against a kill; a journal kept in memory or none at all is not.
    if (mode != "wal" && mode != "delete" && mode != "truncate" && mode != "persist") {
        reason = "journal mode \"" + mode + "\" is not safe";
        return Outcome::Failed;
    }
    if ((rc = runOne(db_, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK)
        return fail(rc);
    if (fresh) {
        if ((rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc);
        if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
            SQLITE_OK)
            return fail(rc);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, 0);
    return Outcome::Ready;
}

PrefsStore::Outcome PrefsStore::loadRows(std::string& reason) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        std::string kind = kindText != nullptr ? kindText : "";
        int type = sqlite3_column_type(select, 2);
        if (kind == kindName(true) && type == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(select, 2);
            if (value >= INT_MIN && value <= INT_MAX) {
                ints_[key] = static_cast<int>(value);
                rc = SQLITE_OK;
                continue;
            }
        } else if (kind == kindName(false) && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            strings_[key].assign(text != nullptr ? text : "",
                                 static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            rc = SQLITE_OK;
            continue;
        }
        // Only possible when something other than the game wrote the file.
        reason = "entry \"" + key + "\" of kind \"" + kind + "\" has an unreadable value";
        sqlite3_finalize(select);
        return Outcome::Damaged;
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        sqlite3_finalize(select);
        return isDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    }
    sqlite3_finalize(select);
    return Outcome::Ready;
}

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path, std::string* warning) {
    namespace fs = std::filesystem;
    auto say = [&](const std::string& line) {
        if (warning != nullptr)
            *warning = oneLine(line);
    };
    if (warning != nullptr)
        warning->clear();

    if (path.empty()) {
        say("prefs store cannot be created: no file name given");
        return nullptr;
    }
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        say("prefs store " + inQuotes(path) + " cannot be created: folder " + inQuotes(folder) +
            " does not exist");
        return nullptr;
    }
    if (fs::is_directory(path, ec)) {
        say("prefs store " + inQuotes(path) + " cannot be opened: it is a folder");
        return nullptr;
    }
    const bool folderWritable = access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
    if (!folderWritable && !fs::is_regular_file(path, ec)) {
        say("prefs store " + inQuotes(path) + " cannot be created: folder " +
            inQuotes(folder.empty() ? fs::path(".") : folder) + " is not writable");
        return nullptr;
    }

    std::string reason;
    // A new store is made whole beside its place and then moved there, so that the
    // path never holds a store of 0 bytes that nobody emptied (a kill between SQLite
    // creating the file and writing its first page): an empty file is then always a
    // store that lost its contents.
    auto makeFresh = [&]() -> bool {
        const std::string staging = path + ".new";
        for (const char* side : {"", "-wal", "-shm", "-journal"})
            fs::remove(staging + side, ec);
        {
            std::unique_ptr<PrefsStore> fresh(new PrefsStore(staging));
            if (fresh->connect(reason) != Outcome::Ready)
                return false;
        } // closed: the log is checkpointed into the file and removed
        fs::rename(staging, path, ec);
        if (ec)
            reason = ec.message();
        return !ec;
    };
    if (folderWritable && !fs::exists(fs::symlink_status(path, ec)) && !fs::exists(path + "-wal", ec) &&
        !makeFresh()) {
        say("prefs store " + inQuotes(path) + " cannot be created: " + reason);
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(path));
    store->readOnly_ = !folderWritable || (fs::exists(path, ec) && access(path.c_str(), W_OK) != 0);
    // SQLite takes an empty file for a fresh store; a store that was emptied (truncated
    // by a crash or a tool) is kept aside and said, like a damaged one.
    const bool emptied = fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec &&
                         !fs::exists(path + "-wal", ec) && !fs::exists(path + "-journal", ec);
    Outcome outcome = emptied ? (reason = "the file is empty", Outcome::Damaged) : store->connect(reason);
    if (outcome == Outcome::Ready) {
        if (store->readOnly_)
            say("prefs store " + inQuotes(path) + " is read-only: progress is read but cannot be saved");
        return store;
    }
    if (!folderWritable && outcome == Outcome::Damaged) {
        say("prefs store " + inQuotes(path) + " cannot be used (" + reason +
            ") and its folder is not writable");
        return nullptr;
    }
    store.reset(); // close the file before moving it
    if (outcome == Outcome::Failed) {
        say("prefs store " + inQuotes(path) + " cannot be opened: " + reason);
        return nullptr;
    }

    // Move the file aside with its journals under the first free number, so the fresh
    // store cannot pick up a stale log and earlier damaged copies are never overwritten.
    const char* sideFiles[] = {"", "-wal", "-shm", "-journal"};
    std::string aside;
    for (int n = 1; aside.empty(); ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        bool taken = false;
        for (const char* side : sideFiles)
            taken = taken || fs::exists(fs::symlink_status(candidate + side, ec));
        if (!taken)
            aside = candidate;
    }
    for (const char* side : sideFiles) {
        if (!fs::exists(fs::symlink_status(path + side, ec)))
            continue;
        fs::rename(path + side, aside + side, ec);
        if (ec) {
            say("prefs store " + inQuotes(path) + " cannot be used (" + reason + ") nor moved to " +
                inQuotes(aside + side) + ": " + ec.message());
            return nullptr;
        }
    }

    std::string line = "prefs store " + inQuotes(path) + " cannot be used (" + reason + "); moved it to " +
                       inQuotes(aside) + " and started a fresh store";
    store.reset(new PrefsStore(path));
    if (!makeFresh() || store->connect(reason) != Outcome::Ready) {
        say(line.substr(0, line.find(" and started")) + ", but a fresh store cannot be created: " + reason);
        return nullptr;
    }
    say(line);
    return store;
}

//-----------------------------------------------------------------------------
// [SECTION] Reading and writing
//-----------------------------------------------------------------------------

int PrefsStore::getInt(const std::string& key) const {
    auto it = ints_.find(key);
    return it != ints_.end() ? it->second : 0;
}

std::string PrefsStore::getString(const std::string& key) const {
    auto it = strings_.find(key);
    return it != strings_.end() ? it->second : std::string();
}

bool PrefsStore::hasInt(const std::string& key) const {
    return ints_.count(key) != 0;
}

bool PrefsStore::hasString(const std::string& key) const {
    return strings_.count(key) != 0;
}

const std::string& PrefsStore::path() const {
    return path_;
}

const std::string& PrefsStore::lastError() const {
    return lastError_;
}

void PrefsStore::setInt(const std::string& key, int value) {
    auto [it, added] = ints_.try_emplace(key, value);
    if (!added && it->second == value && unsaved_.empty())
        return; // already on disk; games write the same value often
    it->second = value;
    persist(key, Kind::Int);
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    auto [it, added] = strings_.try_emplace(key, value);
    if (!added && it->second == value && unsaved_.empty())
        return;
    it->second = value;
    persist(key, Kind::String);
}

// Writes `key` and every value an earlier failure left unsaved. Each row is one
// autocommit statement, so each is on its own durable once written.
void PrefsStore::persist(const std::string& key, Kind kind) {
    unsaved_.emplace(key, kind);
    bool allSaved = true, anySaved = false;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (writeRow(it->first, it->second)) {
            it = unsaved_.erase(it);
            anySaved = true;
        } else {
            allSaved = false;
            ++it;
        }
    }
    if (allSaved)
        lastError_.clear();
    if (anySaved && writeListener())
        writeListener()(path_);
}

std::function<void(const std::string&)>& PrefsStore::writeListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

void PrefsStore::onEveryWrite(std::function<void(const std::string&)> listener) {
    writeListener() = std::move(listener);
}

bool PrefsStore::retryUnsaved() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();)
        it = writeRow(it->first, it->second) ? unsaved_.erase(it) : std::next(it);
    if (unsaved_.empty())
        lastError_.clear();
    return unsaved_.empty();
}

bool PrefsStore::takeValues(const PrefsStore& from) {
    for (const auto& [key, value] : from.ints_) {
        ints_[key] = value;
        unsaved_.emplace(key, Kind::Int);
    }
    for (const auto& [key, value] : from.strings_) {
        strings_[key] = value;
        unsaved_.emplace(key, Kind::String);
    }
    return retryUnsaved();
}

bool PrefsStore::writeRow(const std::string& key, Kind kind) {
    const bool isInt = kind == Kind::Int;
    if (readOnly_) {
        lastError_ = "prefs store " + inQuotes(path_) + " could not save " + kindName(isInt) + " \"" + key +
                     "\": the store is read-only";
        return false;
    }
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(upsert_, 2, kindName(isInt), -1, SQLITE_STATIC);
    if (isInt) {
        sqlite3_bind_int(upsert_, 3, ints_.at(key));
    } else {
        const std::string& value = strings_.at(key);
        sqlite3_bind_text64(upsert_, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE)
        return true;
    lastError_ = "prefs store " + inQuotes(path_) + " could not save " + kindName(isInt) + " \"" + key +
                 "\": " + sqlite3_errmsg(db_);
    lastError_ = oneLine(lastError_);
    return false;
}

} // namespace quirk
