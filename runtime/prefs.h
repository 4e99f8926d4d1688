#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace quirk {

// The game's saved progress: integers and strings by key, kept in one SQLite file.
//
// Integers and strings are separate: setInt("7", 1) leaves getString("7") alone.
// Reads are answered from memory (filled at open, updated by every write), so a read
// every frame costs one hash lookup. Every write reaches the file before it returns and
// survives the process being killed at any moment after that.
// One store per file and per process, used from one thread: writes made to the file by
// anyone else are not seen until the store is opened again.
class PrefsStore {
  public:
    // Opens or creates the store at `path`. An intact file that cannot be written (its
    // permissions, or a read-only folder) is opened for reading only, and `warning` says
    // that progress cannot be saved. When the file exists but cannot be used (not a
    // database, corrupted, unreadable schema), it is renamed aside, `warning`
    // (if not null) receives one line naming the file and where it was moved, and a
    // fresh store is created at `path`. Returns null only when no store can be created
    // at all (e.g. the folder does not exist or is not writable); then `warning` says why.
    static std::unique_ptr<PrefsStore> open(const std::string& path, std::string* warning);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(const std::string& key) const;            // 0 when missing
    std::string getString(const std::string& key) const; // "" when missing
    bool hasInt(const std::string& key) const;
    bool hasString(const std::string& key) const;
    void setInt(const std::string& key, int value); // durable when it returns
    void setString(const std::string& key, const std::string& value);
    const std::string& path() const;

    // Empty while every value written is on disk. After a write fails (disk full, I/O
    // error) it holds one line naming the file, the key and the cause; the store does not
    // throw or stop. The new value is still read back this session and is written again
    // by every later write until one gets it to disk, which empties lastError() again.
    // Until then it is lost if the process ends.
    const std::string& lastError() const;
    // True when the file or its folder cannot be written: the store reads the file and
    // keeps this session's writes in memory only (lastError() says so after a write).
    bool readOnly() const { return readOnly_; }
    // Writes again what earlier writes left unsaved, without waiting on a lock; true
    // when everything is on disk.
    bool retryUnsaved();
    // Writes every value of `from` into this store (the session's progress moving from
    // a stand-in store to the real one); true when all of them reached the disk.
    bool takeValues(const PrefsStore& from);

    // Runs after every write that reached the file, with the file's path, in any store
    // of the process: a platform whose files live in memory copies them out then (the
    // page keeps its store in the browser's database).
    static void onEveryWrite(std::function<void(const std::string&)> listener);

  private:
    enum class Kind { Int, String };
    enum class Outcome { Ready, Damaged, Failed };

    explicit PrefsStore(std::string path);
    Outcome connect(std::string& reason);
    Outcome loadRows(std::string& reason);
    void persist(const std::string& key, Kind kind);
    static std::function<void(const std::string&)>& writeListener();
    bool writeRow(const std::string& key, Kind kind);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;                       // prepared for the store's lifetime
    std::unordered_map<std::string, int> ints_;            // every integer in the file
    std::unordered_map<std::string, std::string> strings_; // every string in the file
    std::set<std::pair<std::string, Kind>> unsaved_;       // cached values whose write failed
    std::string lastError_;
    bool readOnly_ = false; // the file or its folder cannot be written: reads only
    std::string copyDir_;   // a copy read in place of a log that cannot be opened where it is
};

} // namespace quirk
