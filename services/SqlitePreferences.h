#pragma once

#include <set>
#include <string>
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
class SqlitePreferences : public PreferencesStore {
public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    explicit SqlitePreferences(const std::string& path);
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
    void SaveUnsaved(int busyMs);
    void MoveAside(const std::string& reason);
    void Close();
    void Load();
    bool Commit(const std::string& key, const Value& value);
    bool Step(sqlite3_stmt* stmt);
    bool Write(const std::string& key, const Value& value);
    void ReportFailure(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    std::unordered_map<std::string, Value> values_;
    std::set<std::string> unsaved_;  // kept in memory only, after a failed commit
    bool failureReported_ = false;
    std::string lastError_;
    std::string problem_;
    bool stuckDamaged_ = false;
};

}  // namespace sl
