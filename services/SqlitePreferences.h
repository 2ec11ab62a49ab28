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
// of the process never loses it; reads come from an in-memory copy.
// A file that cannot be opened or is damaged is renamed aside and a fresh profile starts;
// a commit that fails is reported once and retried at the next set, the value living in
// memory meanwhile. Nothing here throws.
class SqlitePreferences : public PreferencesStore {
public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    explicit SqlitePreferences(std::string path);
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

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    void Set(const std::string& key, Value value);

    bool Open();
    bool OpenChecked(std::string& damage);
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
};

}  // namespace sl
