#include "services/SqlitePreferences.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

#include "services/RegularFile.h"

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
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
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

// How long the start waits for a lock that another program holds; later the game thread never
// waits, and the background writer waits in short turns so that the exit is not held up.
constexpr int kBusyMs = 500;
constexpr int kWriterBusyMs = 100;
constexpr int kLastTryBusyMs = 1000;
// A profile larger than this is not ours to copy for a read-only run.
constexpr std::size_t kMaxCopiedBytes = 256 * 1024 * 1024;

bool IsBusy(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Absolute: SQLite would read a relative name that begins with "file:" as an address.
std::string AbsolutePath(const std::string& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

// A "file:" address for an absolute path, every byte outside the plain ones escaped so that
// none of it is read as part of the address.
std::string FileAddress(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}

bool IsDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::string& path, Access access)
    : path_(AbsolutePath(path)), access_(access), busyMs_(kBusyMs)
{
    Start();
    busyMs_ = 0;
}

SqlitePreferences::~SqlitePreferences()
{
    StopWriter();
    std::lock_guard db(dbMutex_);
    // A last try for values that could not be saved during the run, waiting a little longer for a lock.
    busyMs_ = kLastTryBusyMs;
    SaveUnsaved(kLastTryBusyMs);
    const std::map<std::string, Value> unsaved = Unsaved();
    // A damaged file that could not be moved aside was announced as memory-only for the run.
    if (!unsaved.empty() && !stuckDamaged_) {
        std::cerr << "profile: " << unsaved.size() << (unsaved.size() == 1 ? " value" : " values")
                  << " changed in this run could not be saved to " << path_ << " (" << lastError_ << ") and are lost:";
        for (const auto& entry : unsaved) std::cerr << " \"" << entry.first << "\"";
        std::cerr << "\n";
    }
    Close();
}

void SqlitePreferences::Start()
{
    problem_ = Unreadable();
    if (!problem_.empty()) return;
    if (access_ == Access::ReadOnly) {
        lastError_ = "the data folder's lock is not held";
        std::error_code ec;
        if (fs::exists(path_, ec) && !ReadOnly()) problem_ = path_ + ": " + lastError_;
        return;
    }
    const Opening opening = Open();
    if (opening != Opening::Failed) return;

    std::error_code ec;
    const bool exists = fs::exists(path_, ec);
    const std::string cannotWrite = lastError_;
    if (exists && !ReadOnly()) {
        problem_ = path_ + ": " + lastError_;
        return;
    }
    failureReported_ = true;
    if (exists) {
        std::cerr << "profile: cannot write " << path_ << " (" << cannotWrite
                  << "); playing on the values it holds, changes are kept in memory and saved once it can be written\n";
    } else {
        std::cerr << "profile: cannot use " << path_ << " (" << cannotWrite
                  << "); the profile lives in memory until it can be saved\n";
    }
}

// Why a profile that is there cannot be read at all; empty when it can be, or is not there.
std::string SqlitePreferences::Unreadable() const
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path_, ec);
    if (ec || !fs::exists(status)) return {};
    // The real profile may be on a drive that is not there now: a fresh one would later overwrite it.
    if (fs::is_symlink(status) && !fs::exists(path_, ec))
        return path_ + ": a link to " + fs::read_symlink(path_, ec).string() + ", which does not exist";
    // A pipe or a device in their place would hold the game on its first read for ever. (A folder
    // is damage for the profile and an unwritable journal, both handled when it is opened.)
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = path_ + suffix;
        const std::string why = regular_file::CheckRegularOrMissing(
            file, *suffix ? regular_file::Links::Refuse : regular_file::Links::Follow);
        if (!why.empty() && !fs::is_directory(fs::symlink_status(file, ec))) return why;
    }
    for (const char* suffix : {"", "-wal"}) {
        const std::string file = path_ + suffix;
        if (!fs::is_regular_file(file, ec)) continue;
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return file + ": " + std::strerror(errno);
        ::close(fd);
    }
    return {};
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
    if (it != values_.end() && SameValue(it->second, value)) {
        // Nothing new to write; what is still unsaved gets a try that does not wait for a lock.
        std::unique_lock db(dbMutex_, std::try_to_lock);
        if (db) SaveUnsaved(0);
        return;
    }
    values_[key] = value;
    NoteChange();
    if (!problem_.empty()) return;
    {
        std::lock_guard unsaved(unsavedMutex_);
        unsaved_[key] = std::move(value);
    }
    if (access_ == Access::ReadOnly) return;
    // The writer holds the connection while it waits for another program's lock: it takes this value too.
    std::unique_lock db(dbMutex_, std::try_to_lock);
    if (!db) return;
    if (!db_ && Open() != Opening::Opened) {
        ReportFailure("could not save \"" + key + "\"");
        return;
    }
    SaveUnsaved(0);
}

std::map<std::string, SqlitePreferences::Value> SqlitePreferences::Unsaved() const
{
    std::lock_guard unsaved(unsavedMutex_);
    return unsaved_;
}

// With dbMutex_ held: commits every unsaved value in one transaction, so a crash keeps the
// order in which they were set. A lock that keeps them out is left to the background writer.
bool SqlitePreferences::SaveUnsaved(int busyMs)
{
    lastFailureBusy_ = false;
    if (!problem_.empty() || access_ == Access::ReadOnly) return false;
    const std::map<std::string, Value> batch = Unsaved();
    if (batch.empty()) return true;
    // The writer never opens the file: opening loads it into the values the game reads.
    const bool gameThread = std::this_thread::get_id() != writer_.get_id();
    if (!db_ && (!gameThread || Open() != Opening::Opened)) return false;
    sqlite3_busy_timeout(db_, busyMs);
    const bool saved = Commit(batch);
    if (!saved) {
        if (lastFailureBusy_ && gameThread) WakeWriter();
        return false;
    }
    failureReported_ = false;
    std::lock_guard unsaved(unsavedMutex_);
    for (const auto& [key, value] : batch) {
        auto it = unsaved_.find(key);
        if (it != unsaved_.end() && SameValue(it->second, value)) unsaved_.erase(it);
    }
    return true;
}

void SqlitePreferences::Sync()
{
    std::unique_lock db(dbMutex_, std::try_to_lock);
    if (!db) {
        // The writer makes its commit durable once it is in.
        syncWanted_ = true;
        return;
    }
    SaveUnsaved(0);
    // In WAL mode with NORMAL sync, a checkpoint is what flushes the journal to the disk. A
    // passive one takes no lock that another program holds.
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePreferences::WakeWriter()
{
    {
        std::lock_guard wake(wakeMutex_);
        if (stopping_) return;
        writerWanted_ = true;
    }
    wake_.notify_one();
    if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
}

void SqlitePreferences::RunWriter()
{
    while (true) {
        {
            std::unique_lock wake(wakeMutex_);
            wake_.wait(wake, [this] { return writerWanted_ || stopping_; });
            if (stopping_) return;
            writerWanted_ = false;
        }
        // In short turns until the lock goes or the values fail for another reason (those wait for the next set).
        while (true) {
            {
                std::lock_guard db(dbMutex_);
                const bool saved = SaveUnsaved(kWriterBusyMs);
                if (saved && syncWanted_.exchange(false) && db_)
                    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                if (saved || !lastFailureBusy_) break;
            }
            std::lock_guard wake(wakeMutex_);
            if (stopping_) return;
        }
    }
}

void SqlitePreferences::StopWriter()
{
    {
        std::lock_guard wake(wakeMutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
}

bool SqlitePreferences::Commit(const std::map<std::string, Value>& batch)
{
    lastFailureBusy_ = false;
    const std::string& first = batch.begin()->first;
    if (batch.size() == 1) {
        if (Write(first, batch.begin()->second)) return true;
        ReportFailure("could not save \"" + first + "\"");
        return false;
    }
    bool ok = Step(begin_);
    for (const auto& [key, value] : batch) {
        if (!ok) break;
        ok = Write(key, value);
    }
    ok = ok && Step(commit_);
    if (ok) return true;

    ReportFailure("could not save \"" + first + "\" and " + std::to_string(batch.size() - 1) + " more unsaved values");
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    return false;
}

bool SqlitePreferences::Step(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    const bool done = rc == SQLITE_DONE;
    if (!done) {
        lastError_ = Reason(db_);
        lastFailureBusy_ = lastFailureBusy_ || IsBusy(rc);
    }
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
              << "); keeping it in memory and saving again "
              << (lastFailureBusy_ ? "once the lock is let go" : "at the next change") << "\n";
}

SqlitePreferences::Opening SqlitePreferences::Open()
{
    std::string damage;
    if (OpenChecked(damage)) {
        Load();
        return Opening::Opened;
    }
    if (damage.empty()) return Opening::Failed;
    MoveAside(damage);
    // Still damaged when it could not be moved aside: that connection is never used.
    std::string again;
    if (!OpenChecked(again)) {
        Close();
        return Opening::Damaged;
    }
    Load();
    return Opening::Opened;
}

// Opens path_ for writing and checks it is our profile. On failure lastError_ says why, and
// `damage` too if the file itself is at fault (as opposed to the folder, the disk or a lock);
// a damaged file's connection stays open for MoveAside, any other is closed.
bool SqlitePreferences::OpenChecked(std::string& damage)
{
    if (!Connect(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, damage)) return false;
    auto fail = [&](int rc) {
        lastError_ = Reason(db_);
        if (IsDamage(rc)) return MarkDamage(damage, lastError_);
        Close();
        return false;
    };

    // SQLite quietly opens a file it may not write read-only; every later commit would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        lastError_ = "the file is read-only";
        Close();
        return false;
    }
    std::string mode;
    int rc = QueryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return fail(rc);
    // NORMAL in WAL mode: a crash of the process loses nothing; Sync() covers a power loss.
    rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&upsert_, kUpsert}, {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"}};
    for (auto [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool SqlitePreferences::MarkDamage(std::string& damage, const std::string& reason)
{
    damage = reason;
    lastError_ = reason;
    return false;
}

// Opens `name` with `flags` and checks the file is our profile (see OpenChecked).
bool SqlitePreferences::Connect(const std::string& name, int flags, std::string& damage)
{
    auto fail = [&](std::string reason, bool isDamage) {
        if (isDamage) return MarkDamage(damage, reason);  // still open: MoveAside renames first
        lastError_ = std::move(reason);
        Close();
        return false;
    };
    auto error = [&] { return Reason(db_); };

    int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    std::error_code ec;
    if (rc != SQLITE_OK) return fail(db_ ? error() : sqlite3_errstr(rc), fs::is_directory(path_, ec));
    sqlite3_extended_result_codes(db_, 1);
    // Before anything is read: a read would make the shared-memory file beside it, with the
    // file's own read-only mode, and every later writable run would fail on it.
    if ((flags & SQLITE_OPEN_READWRITE) && sqlite3_db_readonly(db_, "main") == 1)
        return fail("the file is read-only", false);
    // Until the file has passed the checks, closing must neither checkpoint into it nor drop its WAL.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, busyMs_);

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
    return true;
}

// Reads the profile without writing anything beside it, for a run whose changes stay in memory.
// A connection to the file itself would make its shared-memory file (read-only for a read-only
// file, and then in the way of every later run) or fail where none can be made (a read-only
// folder); read as immutable it would miss what a crash left in the journal. So the file and
// its journal are copied to a private folder and read there; immutable is the way left when
// no copy can be made and there is no journal to miss.
bool SqlitePreferences::ReadOnly()
{
    const std::string cannotWrite = lastError_;
    std::string damage;
    if (ReadPrivateCopy(damage)) {
        lastError_ = cannotWrite;
        return true;
    }
    std::error_code ec;
    const std::string wal = path_ + "-wal";
    const bool journalHolds = fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0;
    bool read = false;
    if (damage.empty() && !journalHolds)
        read = Connect(FileAddress(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, damage);
    if (!damage.empty()) {
        if (access_ == Access::ReadWrite) {
            MoveAside(damage);
            return true;
        }
        Close();
        lastError_ = damage;
        return false;
    }
    if (!read) return false;
    Load();
    Close();
    lastError_ = cannotWrite;
    return true;
}

// Loads the values from a copy of the file and its journal in a folder of our own, removed
// afterwards. False when no copy could be made, or the copy is damaged (then `damage` says how).
bool SqlitePreferences::ReadPrivateCopy(std::string& damage)
{
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return false;
    std::string folder = (temp / "strikeline-profile-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return false;
    const std::string copy = folder + "/profile.db";
    bool copied = true;
    for (const char* suffix : {"", "-wal"}) {
        const auto links = *suffix ? regular_file::Links::Refuse : regular_file::Links::Follow;
        const regular_file::Read bytes = regular_file::ReadWhole(path_ + suffix, kMaxCopiedBytes, links);
        if (!bytes.bytes && bytes.missing && *suffix) continue;
        std::ofstream out(copy + suffix, std::ios::binary);
        if (bytes.bytes) out.write(bytes.bytes->data(), static_cast<std::streamsize>(bytes.bytes->size()));
        out.close();
        if (!bytes.bytes || !out) {
            copied = false;
            break;
        }
    }
    bool loaded = false;
    if (copied) {
        std::string copyDamage;
        if (Connect(copy, SQLITE_OPEN_READWRITE, copyDamage)) {
            Load();
            loaded = true;
        }
        damage = copyDamage;
        Close();
    }
    fs::remove_all(folder, ec);
    return loaded;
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
        stuckDamaged_ = true;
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
    const std::map<std::string, Value> unsavedKeys = Unsaved();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(stmt, 0));
        if (unsavedKeys.contains(key)) continue;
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
    NoteChange();
}

}  // namespace sl
