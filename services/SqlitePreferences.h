#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sl {

// The profile on SQLite: one file, one table (key, type, value), journal in WAL mode.
// Write-through: a set that changes a value is committed before it returns, so a crash
// of the process never loses it; reads come from an in-memory copy. Sync() makes the
// commits so far survive a power loss too.
// Only a file that is really damaged (not a database, a failed check) is renamed aside
// for a fresh profile. One that can be read but not written is read and the run goes on
// with changes in memory; once it can be written, only the keys this run changed are.
// One that exists but cannot be read is left alone: Problem() says why, and nothing is
// written. A commit that fails is reported once and retried at the next set. Nothing
// here throws.
// A set never waits for a lock: when another program holds the file, the value stays in
// memory and a background writer commits what is unsaved, in one transaction, as soon as
// the lock goes; a later set that finds the writer idle commits it at once itself.
class SqlitePreferences : public PreferencesStore {
public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    enum class Access {
        ReadWrite,
        // Read, never written (another game may be writing it): changes stay in memory.
        ReadOnly,
    };

    explicit SqlitePreferences(const std::string& path, Access access = Access::ReadWrite);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    // Every value, sorted by key: for the program's state dump only.
    std::vector<Entry> Entries() const;

    // Empty while the profile is usable; otherwise why the file, which exists, cannot be read.
    const std::string& Problem() const { return problem_; }
    // The absolute path of the file.
    const std::string& Path() const { return path_; }
    // Writes what is still unsaved and makes every commit so far durable on the disk.
    void Sync();

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    void Set(const std::string& key, Value value);

    enum class Opening { Opened, Damaged, Failed };

    void Start();
    std::string Unreadable() const;
    Opening Open();
    bool OpenChecked(std::string& damage);
    bool Connect(const std::string& name, int flags, std::string& damage);
    bool MarkDamage(std::string& damage, const std::string& reason);
    bool ReadOnly();
    bool SaveUnsaved(int busyMs);
    bool ReadPrivateCopy(std::string& damage);
    void WakeWriter();
    void RunWriter();
    void StopWriter();
    std::map<std::string, Value> Unsaved() const;
    void MoveAside(const std::string& reason);
    void Close();
    void Load();
    bool Commit(const std::map<std::string, Value>& batch);
    bool Step(sqlite3_stmt* stmt);
    bool Write(const std::string& key, const Value& value);
    void ReportFailure(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    Access access_;
    std::unordered_map<std::string, Value> values_;

    // The connection and everything that talks to it belong to whoever holds dbMutex_: the
    // game thread (never waiting for it) or the writer.
    std::mutex dbMutex_;
    int busyMs_;  // how long a connect waits for a lock: a while at start, not at all later
    // Sets not yet committed, with their latest values; the game thread adds, a commit removes.
    mutable std::mutex unsavedMutex_;
    std::map<std::string, Value> unsaved_;
    // The background writer, started the first time a lock keeps a commit out.
    std::thread writer_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool writerWanted_ = false;
    bool stopping_ = false;
    std::atomic<bool> syncWanted_{false};
    bool lastFailureBusy_ = false;
    bool failureReported_ = false;
    std::string lastError_;
    std::string problem_;
    bool stuckDamaged_ = false;
};

}  // namespace sl
