#include "services/SqlitePreferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>

namespace sl {

namespace fs = std::filesystem;

namespace {

// WITHOUT ROWID: the key is the only index, so a set touches one b-tree.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr const char* kTypeNames[] = {"int", "float", "string"};

// Floats compare by their bits, so that a NaN set twice writes once and -0 differs from 0.
bool SameValue(const SqlitePreferences::Value& a, const SqlitePreferences::Value& b)
{
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Runs one statement that returns at most a text in its first row and column.
int QueryText(sqlite3* db, const char* sql, std::string& text)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            text = t ? t : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string Reason(sqlite3* db) { return sqlite3_errmsg(db); }

bool IsDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path) : path_(std::move(path)) { Open(); }

SqlitePreferences::~SqlitePreferences()
{
    // A last try for values that could not be saved during the run.
    if (!unsaved_.empty() && (db_ || Open())) {
        const std::string key = *unsaved_.begin();
        Commit(key, values_.at(key));
    }
    Close();
}

template <class T>
T SqlitePreferences::Get(const std::string& key, const T& defaultValue) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

int SqlitePreferences::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) const
{
    return Get(key, defaultValue);
}

void SqlitePreferences::SetInt(const std::string& key, int value) { Set(key, value); }

void SqlitePreferences::SetFloat(const std::string& key, float value) { Set(key, value); }

void SqlitePreferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

std::vector<SqlitePreferences::Entry> SqlitePreferences::Entries() const
{
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (auto& [key, value] : values_) entries.push_back({key, value});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

void SqlitePreferences::Set(const std::string& key, Value value)
{
    auto it = values_.find(key);
    const bool unchanged = it != values_.end() && SameValue(it->second, value);
    if (unchanged && unsaved_.empty()) return;

    if ((db_ || Open()) && Commit(key, value)) {
        unsaved_.clear();
        failureReported_ = false;
        values_[key] = std::move(value);
        return;
    }
    // Not saved: the run goes on with the value in memory, and the next set tries again.
    if (!unchanged) unsaved_.insert(key);
    values_[key] = std::move(value);
}

bool SqlitePreferences::Commit(const std::string& key, const Value& value)
{
    if (unsaved_.empty()) {
        if (Write(key, value)) return true;
        ReportFailure("could not save \"" + key + "\"");
        return false;
    }

    // Earlier values that failed to save go in the same transaction as this one.
    bool ok = Step(begin_);
    for (auto& unsaved : unsaved_) {
        if (!ok) break;
        if (unsaved != key) ok = Write(unsaved, values_.at(unsaved));
    }
    ok = ok && Write(key, value);
    ok = ok && Step(commit_);
    if (ok) return true;

    ReportFailure("could not save \"" + key + "\" and earlier unsaved values");
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    return false;
}

bool SqlitePreferences::Step(sqlite3_stmt* stmt)
{
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    if (!done) lastError_ = Reason(db_);
    sqlite3_reset(stmt);
    return done;
}

bool SqlitePreferences::Write(const std::string& key, const Value& value)
{
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *i);
    if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 3, *f);
    if (auto* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    const bool done = Step(upsert_);
    sqlite3_clear_bindings(upsert_);
    return done;
}

void SqlitePreferences::ReportFailure(const std::string& what)
{
    if (failureReported_) return;
    failureReported_ = true;
    std::cerr << "profile: " << what << " to " << path_ << " (" << lastError_
              << "); keeping it in memory and saving again at the next change\n";
}

bool SqlitePreferences::Open()
{
    std::string damage;
    if (!OpenChecked(damage)) {
        if (damage.empty()) return false;
        MoveAside(damage);
        // Still damaged when it could not be moved aside: that connection is never used.
        std::string again;
        if (!OpenChecked(again)) {
            Close();
            return false;
        }
    }
    Load();
    return true;
}

// Opens path_ and checks it is our profile. On failure the connection is closed and
// `damage` says why if the file itself is at fault (as opposed to the folder or the disk).
bool SqlitePreferences::OpenChecked(std::string& damage)
{
    std::error_code ec;
    const bool existed = fs::exists(path_, ec);

    auto fail = [&](std::string reason, bool isDamage) {
        if (isDamage) {
            damage = std::move(reason);
            return false;  // still open: MoveAside renames first, so closing cannot touch the old files
        }
        if (!failureReported_) {
            failureReported_ = true;
            std::cerr << "profile: cannot use " << path_ << " (" << reason
                      << "); the profile lives in memory until it can be saved\n";
        }
        Close();
        return false;
    };
    auto error = [&] { return Reason(db_); };

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(db_ ? error() : sqlite3_errstr(rc), existed && (rc & 0xff) == SQLITE_CANTOPEN);
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed the checks, closing must neither checkpoint into it nor drop its WAL.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, 100);

    std::string check;
    rc = QueryText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(error(), IsDamage(rc));
    if (check != "ok") return fail("quick_check: " + check, true);

    // Any object but our table, or our table with other columns, is someone else's file.
    std::string other;
    rc = QueryText(db_, "SELECT name FROM sqlite_schema WHERE name <> 'prefs' LIMIT 1", other);
    if (rc != SQLITE_OK) return fail(error(), IsDamage(rc));
    if (!other.empty()) return fail("unexpected table or index \"" + other + "\"", true);
    std::string columns;
    rc = QueryText(db_,
                   "SELECT group_concat(name || ':' || pk, ',') FROM "
                   "(SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
                   columns);
    if (rc != SQLITE_OK) return fail(error(), IsDamage(rc));
    if (!columns.empty() && columns != "key:1,type:0,value:0") return fail("unexpected columns " + columns, true);

    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return fail(error(), IsDamage(rc));
    // NORMAL in WAL mode: a crash of the process loses nothing, a power loss at worst the last commits.
    rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(error(), IsDamage(rc));

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, kUpsert}, {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"}};
    for (auto [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(error(), IsDamage(rc));
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

void SqlitePreferences::MoveAside(const std::string& reason)
{
    const std::string stamped = path_ + ".damaged-" + Timestamp();
    std::string aside = stamped;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = stamped + "-" + std::to_string(n);

    fs::rename(path_, aside, ec);
    if (ec) {
        Close();
        if (failureReported_) return;
        failureReported_ = true;
        std::cerr << "profile: " << path_ << " is damaged (" << reason << ") and could not be moved aside ("
                  << ec.message() << "); the profile lives in memory for this run\n";
        return;
    }
    // The journal files belong to the old file; a fresh profile must not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    Close();
    std::cerr << "profile: " << path_ << " is damaged (" << reason << "); moved it to " << aside
              << " and started a fresh profile\n";
}

void SqlitePreferences::Close()
{
    for (sqlite3_stmt** stmt : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Reads the stored values; a row whose value does not fit its type is left out, so it reads
// as the default. Values set while the file could not be opened win over stored ones.
void SqlitePreferences::Load()
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(stmt, 0));
        if (unsaved_.contains(key)) continue;
        auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string_view type = typeText ? typeText : "";
        const int storage = sqlite3_column_type(stmt, 2);
        if (type == "int" && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                values_[key] = static_cast<int>(v);
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (type == "string" && storage == SQLITE_TEXT) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            values_[key] = std::string(text, sqlite3_column_bytes(stmt, 2));
        }
    }
    sqlite3_finalize(stmt);
}

}  // namespace sl
