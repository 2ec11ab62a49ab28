/*
 * Checks that the preference store keeps its promises on a real SQLite file: a changed value is
 * committed before the setter returns, an unchanged one writes nothing, and trouble with the file
 * costs neither the values in memory nor the bytes already on disk. Tests open a store on a
 * temporary folder, bring about a condition, and then look at the file through a second connection
 * or a reopened store. Three tables drive the failure cases: damaged files are moved aside,
 * unwritable ones are read and saved later, and unreadable ones are left alone. Messages are
 * checked by capturing stderr, often counting the "profile:" prefix to show that trouble is
 * reported once.
 */
#include "services/SqlitePreferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/NoPermissionOverride.h"
#include "tests/support/TempFolder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// A file that cannot be opened reads as an empty string, so a caller that must tell the two apart
// checks for existence first.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what was there. The temporary stream closes at the end of the statement, so the bytes
// are in the file when this returns.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// How many times `text` occurs in `haystack`.
int Count(const std::string& haystack, const std::string& text)
{
    int n = 0;
    // The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
    // twice in "aaa".
    for (auto at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + 1)) ++n;
    return n;
}

// A second connection to the file, as an outside observer of what the store commits.
class Observer {
public:
    // Read-only also means that SQLite will not create a missing file, so the store has to have
    // made it before an observer is opened.
    explicit Observer(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~Observer() { sqlite3_close_v2(db_); }

    // Changes whenever another connection commits to the file.
    long long DataVersion() const { return Number("PRAGMA data_version"); }
    long long Rows() const { return Number("SELECT count(*) FROM prefs"); }

    // The stored value of `key` as text, or "<none>".
    std::string Stored(const std::string& key) const
    {
        sqlite3_stmt* stmt = nullptr;
        // The concatenation turns the value into text along with its type: an int 150 gives
        // "int:150" and a float 150 gives "float:150.0", so one comparison checks both.
        sqlite3_prepare_v2(db_, "SELECT type || ':' || value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        // Binding with an explicit length passes quotes and SQL in a key as plain data.
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::string out = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Finalizing ends the read transaction; a statement left open would hold the observer on
        // an old snapshot and later commits would stay unseen.
        sqlite3_finalize(stmt);
        return out;
    }

private:
    // Runs a query that gives one number; -1 stands for no answer, for instance when the table is
    // not there.
    long long Number(const char* sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        long long n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    }
    sqlite3* db_ = nullptr;
};

class SqlitePreferencesTest : public ::testing::Test {
protected:
    // Tests that reopen call reset() on the old store first: assigning over it would construct the
    // new store while the old one still had the file open.
    std::unique_ptr<SqlitePreferences> Open() { return std::make_unique<SqlitePreferences>(db); }

    // Declared before `db`, whose initializer uses it; members are initialized in order of
    // declaration.
    TempFolder folder;
    std::string db = folder.File("profile.db");
};

TEST_F(SqlitePreferencesTest, ValuesOfEachTypeReadBackAndSurviveReopening)
{
    const int ints[] = {0, 1, -1, 61, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.35f, -2.5e-7f, std::numeric_limits<float>::max()};
    // The explicit length keeps the zero byte inside the last string; without it the literal would
    // end at "a".
    const std::string strings[] = {"", "Unlocked", "ENTER YOUR NAME:", "Grüße, 名前", std::string("a\0b", 3)};
    {
        // The inner scope closes this store, so the reads below come from the file and not from
        // its memory.
        auto prefs = Open();
        for (int i = 0; i < std::ssize(ints); ++i) prefs->SetInt("int" + std::to_string(i), ints[i]);
        for (int i = 0; i < std::ssize(floats); ++i) prefs->SetFloat("float" + std::to_string(i), floats[i]);
        for (int i = 0; i < std::ssize(strings); ++i) prefs->SetString("string" + std::to_string(i), strings[i]);
        EXPECT_EQ(prefs->GetInt("int3", 7), 61);
    }
    auto prefs = Open();
    // The default 7 is none of the stored numbers, so a lost key cannot pass for a stored one.
    for (int i = 0; i < std::ssize(ints); ++i) EXPECT_EQ(prefs->GetInt("int" + std::to_string(i), 7), ints[i]);
    for (int i = 0; i < std::ssize(floats); ++i) {
        const float read = prefs->GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_EQ(read, floats[i]);
        // -0.0f equals 0.0f, so the sign has to be compared separately.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
    }
    for (int i = 0; i < std::ssize(strings); ++i)
        EXPECT_EQ(prefs->GetString("string" + std::to_string(i), "x"), strings[i]);
}

TEST_F(SqlitePreferencesTest, MissingKeyReadsTheGivenDefault)
{
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("Gold", 5), 5);
    EXPECT_EQ(prefs->GetFloat("Music", 1.0f), 1.0f);
    EXPECT_EQ(prefs->GetString("Weapon1", "Locked"), "Locked");
    // With no default given, a missing int reads 0 and a missing string reads empty.
    EXPECT_EQ(prefs->GetInt("Date"), 0);
    EXPECT_EQ(prefs->GetString("UserName"), "");
}

TEST_F(SqlitePreferencesTest, KeyReadWithAnotherTypeReadsTheDefault)
{
    {
        auto prefs = Open();
        prefs->SetInt("AsInt", 5);
        prefs->SetFloat("AsFloat", 0.5f);
        prefs->SetString("AsString", "12");
        prefs->SetInt("Retyped", 1);
        // A key has one value of one type: this set replaces the int, so reading "Retyped" as an
        // int gives the default 9 below, not the old 1.
        prefs->SetString("Retyped", "now text");
    }
    for (int pass = 0; pass < 2; ++pass) {  // in memory, then from the file
        auto prefs = Open();
        EXPECT_EQ(prefs->GetFloat("AsInt", 9.0f), 9.0f);
        EXPECT_EQ(prefs->GetString("AsInt", "d"), "d");
        EXPECT_EQ(prefs->GetInt("AsFloat", 9), 9);
        EXPECT_EQ(prefs->GetString("AsFloat", "d"), "d");
        EXPECT_EQ(prefs->GetInt("AsString", 9), 9);
        EXPECT_EQ(prefs->GetFloat("AsString", 9.0f), 9.0f);
        EXPECT_EQ(prefs->GetInt("Retyped", 9), 9);
        EXPECT_EQ(prefs->GetString("Retyped", "d"), "now text");
    }
}

TEST_F(SqlitePreferencesTest, ChangedSetIsCommittedBeforeItReturnsAndUnchangedSetWritesNothing)
{
    auto prefs = Open();
    prefs->SetInt("Gold", 100);
    prefs->SetFloat("Music", 0.5f);
    prefs->SetString("AutoFire", "Off");
    // Opened after the first sets, when the file and its table are sure to exist.
    Observer observer(db);
    // SQLite's data_version can be compared only between calls on the same connection, so this one
    // observer is kept to the end, even while the store is reopened.
    long long version = observer.DataVersion();

    prefs->SetInt("Gold", 150);
    EXPECT_EQ(observer.Stored("Gold"), "int:150");
    EXPECT_NE(observer.DataVersion(), version);
    version = observer.DataVersion();

    prefs->SetInt("Gold", 150);
    prefs->SetFloat("Music", 0.5f);
    prefs->SetString("AutoFire", "Off");
    EXPECT_EQ(observer.DataVersion(), version);

    // The same value under another type is a change.
    prefs->SetFloat("Gold", 150.0f);
    EXPECT_EQ(observer.Stored("Gold"), "float:150.0");
    EXPECT_NE(observer.DataVersion(), version);

    // Values loaded from the file count as stored, too.
    prefs.reset();
    prefs = Open();
    // Taken after the reopening, so whatever closing and opening do to the file is not counted
    // against the two sets below.
    version = observer.DataVersion();
    prefs->SetFloat("Gold", 150.0f);
    prefs->SetString("AutoFire", "Off");
    EXPECT_EQ(observer.DataVersion(), version);
}

TEST_F(SqlitePreferencesTest, EverySetterThatChangesAValueMovesTheChangeCount)
{
    auto prefs = Open();
    const std::function<void()> sets[] = {[&] { prefs->SetInt("Gold", 5); }, [&] { prefs->SetFloat("Music", 0.25f); },
                                          [&] { prefs->SetString("AutoFire", "Off"); }};
    for (std::size_t i = 0; i < std::size(sets); ++i) {
        // Each setter gets a key that has no value yet, so each call is a real change. The count
        // is taken anew every time, so one setter that moves it cannot cover for another that does
        // not.
        const std::uint64_t before = prefs->Changes();
        sets[i]();
        EXPECT_GT(prefs->Changes(), before) << "setter " << i;
    }
}

TEST_F(SqlitePreferencesTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim)
{
    // Three of the keys differ only in a second space or in letter case. The row count below must
    // equal the number of texts, which shows that no two were merged by trimming or by ignoring
    // case.
    const std::string texts[] = {
        "Robert'); DROP TABLE prefs;--",
        "\"double\" 'single'",
        "?1 :name @x $y",
        "%_*",
        "Day3 Reward",
        "Day3  Reward",
        "day3 reward",
        " ",
    };
    {
        auto prefs = Open();
        for (auto& text : texts) prefs->SetString(text, text + "=value");
    }
    Observer observer(db);
    EXPECT_EQ(observer.Rows(), std::ssize(texts));
    auto prefs = Open();
    for (auto& text : texts) {
        EXPECT_EQ(prefs->GetString(text), text + "=value");
        EXPECT_EQ(observer.Stored(text), "string:" + text + "=value");
    }
}

TEST_F(SqlitePreferencesTest, EntriesListEveryValueSortedByKey)
{
    auto prefs = Open();
    // Set out of order on purpose, so the sorted result cannot come from the order of insertion.
    prefs->SetString("Weapon1", "Unlocked");
    prefs->SetInt("Gold", 10);
    prefs->SetFloat("Music", 0.25f);
    auto entries = prefs->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "Gold");
    // Value is a variant, so this compares the held type as well as the number.
    EXPECT_EQ(entries[0].value, SqlitePreferences::Value(10));
    EXPECT_EQ(entries[1].key, "Music");
    EXPECT_EQ(entries[1].value, SqlitePreferences::Value(0.25f));
    EXPECT_EQ(entries[2].key, "Weapon1");
    EXPECT_EQ(entries[2].value, SqlitePreferences::Value(std::string("Unlocked")));
}

// Ways a profile file can be unusable; each is moved aside with its bytes, and a fresh profile starts.
struct Damage {
    const char* name;
    // Gets the path of a profile that does not exist yet and leaves something unusable there.
    std::function<void(const std::string& db)> make;
};

// Runs `sql`, which may hold several statements, on the database at `path`, making the file if it
// is missing. Results are not checked. It also serves to change an existing profile from outside,
// since the connection is closed again before it returns.
void MakeDatabase(const std::string& path, const char* sql)
{
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::string& db) { WriteBytes(db, std::string(5000, '\x5a') + "not a database"); }},
    {"GarbageWithItsWal",
     [](const std::string& db) {
         WriteBytes(db, "SQLite format 2\0 but nothing after");
         // The journal has to move with its database: left behind, it would lie beside the fresh
         // profile under the very name SQLite looks for.
         WriteBytes(db + "-wal", "stale journal");
     }},
    {"WrongTable",
     [](const std::string& db) {
         MakeDatabase(db, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);");
     }},
    {"PrefsWithWrongColumns",
     [](const std::string& db) { MakeDatabase(db, "CREATE TABLE prefs(k TEXT PRIMARY KEY, v);"); }},
    {"ExtraIndex",
     [](const std::string& db) {
         // A sound database with the three columns, yet the index besides the table is enough to
         // make it unusable as a profile.
         MakeDatabase(db,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
                      "CREATE INDEX byValue ON prefs(value);");
     }},
    {"CorruptPage",
     [](const std::string& db) {
         {
             // The scope closes the store before the file is read back, so no connection is open
             // while its bytes are changed.
             SqlitePreferences prefs(db);
             // 400 values of 40 characters spread the table over several pages, so there is data
             // where the damage goes.
             for (int i = 0; i < 400; ++i) prefs.SetString("Key" + std::to_string(i), std::string(40, 'v'));
         }
         std::string bytes = ReadBytes(db);
         // Overwrites bytes 4196 to 12287. With SQLite's default pages of 4096 bytes, the first
         // page with the header and the schema stays whole, so the file still looks like a profile
         // and the damage shows only deeper in.
         for (size_t i = 4096 + 100; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         WriteBytes(db, bytes);
     }},
    {"DirectoryInPlace", [](const std::string& db) { fs::create_directory(db); }},
};

class DamagedProfileTest : public SqlitePreferencesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedProfileTest, IsMovedAsideWithItsBytesAndAFreshProfileStarts)
{
    GetParam().make(db);
    // One of the damages is a directory, which has no bytes to compare; for it the test checks
    // that a directory was moved.
    const bool isFile = fs::is_regular_file(db);
    // Read before Open, which moves the file away.
    const std::string oldBytes = isFile ? ReadBytes(db) : "";
    const std::string oldWal = fs::exists(db + "-wal") ? ReadBytes(db + "-wal") : "";

    testing::internal::CaptureStderr();
    auto prefs = Open();
    const std::string err = testing::internal::GetCapturedStderr();

    // One message naming the old and the new path; the new one holds the old bytes.
    std::vector<fs::path> aside;
    // The journal and shared-memory files that moved along carry the same prefix, so they are left
    // out and one entry should remain.
    for (auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("profile.db.damaged-") &&
            !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << err;
    EXPECT_EQ(Count(err, "profile:"), 1) << err;
    EXPECT_NE(err.find(db), std::string::npos) << err;
    EXPECT_NE(err.find(aside[0].string()), std::string::npos) << err;
    if (isFile) {
        EXPECT_EQ(ReadBytes(aside[0]), oldBytes);
    } else {
        EXPECT_TRUE(fs::is_directory(aside[0]));
    }
    if (!oldWal.empty()) {
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), oldWal);
    }

    // The fresh profile reads defaults, keeps what is set, and is healthy on the next start.
    EXPECT_EQ(prefs->GetInt("Gold", 3), 3);
    // "Key1" is among the values the CorruptPage case wrote, so the default here shows that none
    // of the old rows came along.
    EXPECT_EQ(prefs->GetString("Key1", "none"), "none");
    prefs->SetInt("Gold", 42);
    prefs.reset();
    testing::internal::CaptureStderr();
    prefs = Open();
    // The second start must be silent: a message would mean that the fresh file was found wanting
    // in its turn.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(prefs->GetInt("Gold", 3), 42);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedProfileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether this process is kept from creating files in a folder of mode 0555 (not so as root).
bool ReadOnlyFoldersHold(const fs::path& folder)
{
    // The folder keeps this mode whatever the probe finds. The caller has to set it back, or
    // entries in the folder could not be removed afterwards.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool held = !std::ofstream(folder / "probe").is_open();
    fs::remove(folder / "probe");
    return held;
}

TEST_F(SqlitePreferencesTest, ReadOnlyFolderKeepsValuesInMemoryAndWritesThemOnceWritable)
{
    test::NoPermissionOverride binding;
    if (!ReadOnlyFoldersHold(folder.Path())) {
        fs::permissions(folder.Path(), fs::perms::owner_all);
        GTEST_SKIP()
            << "permissions do not bind this user (root); the missing-folder and disk-full tests cover the same";
    }
    testing::internal::CaptureStderr();
    auto prefs = Open();
    prefs->SetInt("Gold", 10);
    prefs->SetString("UserName", "ANNA");
    // The second value for an unsaved key replaces the first, and it must not bring a second
    // message.
    prefs->SetInt("Gold", 20);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "profile:"), 1) << err;
    EXPECT_NE(err.find(db), std::string::npos) << err;
    EXPECT_EQ(prefs->GetInt("Gold"), 20);
    EXPECT_EQ(prefs->GetString("UserName"), "ANNA");

    fs::permissions(folder.Path(), fs::perms::owner_all);
    // Setting another key is what makes the store try again, and the waiting Gold and UserName
    // must go in with it.
    prefs->SetInt("Grenade", 2);
    prefs.reset();
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("Gold"), 20);
    EXPECT_EQ(prefs->GetString("UserName"), "ANNA");
    EXPECT_EQ(prefs->GetInt("Grenade"), 2);
}

TEST_F(SqlitePreferencesTest, DamagedFileThatCannotBeMovedAsideIsLeftAloneAndValuesStayInMemory)
{
    // So long a name that the aside name, with ".damaged-" and a time stamp, is past the file system's limit.
    const std::string longDb = folder.File(std::string(240, 'p'));
    const std::string garbage(5000, '\x5a');
    WriteBytes(longDb, garbage);

    testing::internal::CaptureStderr();
    {
        SqlitePreferences prefs(longDb);
        prefs.SetInt("Gold", 10);
        prefs.SetString("UserName", "ANNA");
        EXPECT_EQ(prefs.GetInt("Gold"), 10);
        EXPECT_EQ(prefs.GetString("UserName"), "ANNA");
    }
    // Taken after the store has closed, so the count of one covers the messages from closing as
    // well.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "profile:"), 1) << err;
    EXPECT_NE(err.find("could not be moved aside"), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(longDb), garbage);
}

TEST_F(SqlitePreferencesTest, MissingFolderKeepsValuesInMemoryAndWritesThemOnceItExists)
{
    const std::string inner = folder.File("data/profile.db");
    testing::internal::CaptureStderr();
    auto prefs = std::make_unique<SqlitePreferences>(inner);
    prefs->SetInt("Gold", 10);
    prefs->SetString("UserName", "ANNA");
    prefs->SetInt("Gold", 20);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "profile:"), 1) << err;
    EXPECT_NE(err.find(inner), std::string::npos) << err;
    EXPECT_EQ(prefs->GetInt("Gold"), 20);
    // The store must not create the missing folder by itself.
    EXPECT_FALSE(fs::exists(inner));

    fs::create_directory(folder.File("data"));
    prefs->SetInt("Gold", 20);  // unchanged, but what is still unsaved goes with it
    // The old store is still open here, so the value was written by the set above and not by
    // closing.
    EXPECT_EQ(Observer(inner).Stored("UserName"), "string:ANNA");
    prefs.reset();
    prefs = std::make_unique<SqlitePreferences>(inner);
    EXPECT_EQ(prefs->GetInt("Gold"), 20);
    EXPECT_EQ(prefs->GetString("UserName"), "ANNA");
}

TEST_F(SqlitePreferencesTest, UnsavedValuesGetALastTryWhenTheStoreCloses)
{
    const std::string inner = folder.File("data/profile.db");
    testing::internal::CaptureStderr();
    auto prefs = std::make_unique<SqlitePreferences>(inner);
    prefs->SetInt("Gold", 10);
    // Ends the capture and drops the text: the message about the missing folder is expected and
    // not what this test is about.
    testing::internal::GetCapturedStderr();
    fs::create_directory(folder.File("data"));
    // No set follows the creation of the folder, so closing is the one chance left to write the
    // value.
    prefs.reset();
    EXPECT_EQ(SqlitePreferences(inner).GetInt("Gold"), 10);
}

// A file size limit makes every write that grows the journal fail, as a full disk does.
class FileSizeLimit {
public:
    // The limit holds for the whole process and every regular file it writes, not just for the
    // profile, so it should stay in force for as short a time as possible.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default a write past the limit raises SIGXFSZ and ends the process. With the signal
        // ignored, the write fails with an error that SQLite can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers the soft limit alone; the hard limit stays, so the old value can be restored
        // without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    void Lift()
    {
        // A test may lift the limit early and the destructor calls this again; the second call
        // must not put the saved handler back over one set in the meantime.
        if (lifted_) return;
        lifted_ = true;
        // The limit goes first: with the handler back and the limit still in force, a write in
        // between could end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool lifted_ = false;
};

TEST_F(SqlitePreferencesTest, FailedCommitIsReportedOnceKeptInMemoryAndWrittenAtTheNextSet)
{
    auto prefs = Open();
    prefs->SetInt("Gold", 10);
    Observer observer(db);

    testing::internal::CaptureStderr();
    {
        // The limit is the journal's present size, so a commit that has to append to it fails
        // while everything already written can still be read.
        FileSizeLimit full(fs::file_size(db + "-wal"));
        prefs->SetInt("Gold", 20);
        prefs->SetString("UserName", "ANNA");
        prefs->SetInt("Grenade", 3);
        EXPECT_EQ(prefs->GetInt("Gold"), 20);
        EXPECT_EQ(prefs->GetString("UserName"), "ANNA");
        // The file still has the old value while the store already answers with the new one.
        EXPECT_EQ(observer.Stored("Gold"), "int:10");
        EXPECT_EQ(observer.Stored("UserName"), "<none>");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "profile:"), 1) << err;
    // Gold was the first value that could not be written, and the single message has to name it.
    EXPECT_NE(err.find("Gold"), std::string::npos) << err;
    EXPECT_NE(err.find(db), std::string::npos) << err;
    EXPECT_NE(err.find("disk I/O error"), std::string::npos) << "the reason: " << err;

    // A set of an unrelated key after the limit is lifted must carry all three waiting values into
    // the file.
    prefs->SetFloat("Music", 0.5f);
    EXPECT_EQ(observer.Stored("Gold"), "int:20");
    EXPECT_EQ(observer.Stored("UserName"), "string:ANNA");
    EXPECT_EQ(observer.Stored("Grenade"), "int:3");
    prefs.reset();
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("Gold"), 20);
    EXPECT_EQ(prefs->GetFloat("Music"), 0.5f);
}

// A returning player's profile, as the conditions below find it.
void SeedProfile(const std::string& db)
{
    // The store closes when this returns, so each test starts from a finished file that no
    // connection holds.
    SqlitePreferences prefs(db);
    prefs.SetInt("Gold", 335);
    prefs.SetString("UserName", "ANNA");
    prefs.SetString("WelcomeMenu", "Showed");
    prefs.SetInt("Day", 2);
}

// Another program's connection to the file.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& db) { sqlite3_open(db.c_str(), &db_); }
    ~OtherProgram() { sqlite3_close_v2(db_); }
    // The connection outlives the call, so a transaction begun here keeps its lock until a later
    // Run ends it or the destructor closes the connection. Errors are ignored.
    void Run(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// Something that keeps the profile from being written at start; `make` returns what lifts it.
struct Unwritable {
    const char* name;
    // Called on a seeded profile that no store has open. The returned function owns what keeps the
    // condition up, so the condition lasts until that function is called.
    std::function<std::function<void()>(const std::string& db, const fs::path& folder)> make;
};

const Unwritable kUnwritables[] = {
    {"ReadOnlyFolder",
     [](const std::string&, const fs::path& folder) -> std::function<void()> {
         // Shared ownership, because std::function needs a callable that can be copied and the
         // object must live on after `make` returns.
         auto binding = std::make_shared<test::NoPermissionOverride>();
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         return [binding, folder] {
             binding->Restore();
             fs::permissions(folder, fs::perms::owner_all);
         };
     }},
    {"ReadOnlyFile",
     [](const std::string& db, const fs::path&) -> std::function<void()> {
         auto binding = std::make_shared<test::NoPermissionOverride>();
         fs::permissions(db, fs::perms::owner_read);
         return [binding, db] {
             binding->Restore();
             fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
         };
     }},
    {"FullDisk",
     [](const std::string&, const fs::path&) -> std::function<void()> {
         // At a limit of 0 no regular file can be written at all, so the journal cannot even be
         // started.
         auto full = std::make_shared<FileSizeLimit>(0);
         return [full] { full->Lift(); };
     }},
    {"ExclusiveLockOfAnotherProgram",
     [](const std::string& db, const fs::path&) -> std::function<void()> {
         auto other = std::make_shared<OtherProgram>(db);
         // In exclusive locking mode SQLite keeps the lock after COMMIT, until the connection
         // closes. The transaction is there to take the lock, as setting the mode alone does not.
         other->Run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs; COMMIT;");
         // The lambda holds the last reference once `make` has returned, so reset() closes the
         // connection and frees the lock. It changes the captured pointer, hence `mutable`.
         return [other]() mutable { other.reset(); };
     }},
    {"JournalNameTakenByAFolder",
     [](const std::string& db, const fs::path&) -> std::function<void()> {
         // SQLite needs a file of this name for its journal and cannot make one while a folder has
         // it.
         fs::create_directory(db + "-wal");
         return [db] { fs::remove(db + "-wal"); };
     }},
};

class UnwritableProfileTest : public SqlitePreferencesTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableProfileTest, RunsOnTheStoredValuesAndLaterWritesOnlyTheKeysItChanged)
{
    SeedProfile(db);
    std::function<void()> lift = GetParam().make(db, folder.Path());
    auto prefs = Open();
    // Being unwritable is no Problem() as long as the values can be read; a profile that cannot be
    // read does set it, as UnreadableProfileTest checks.
    EXPECT_EQ(prefs->Problem(), "");
    EXPECT_EQ(prefs->GetInt("Gold"), 335);
    EXPECT_EQ(prefs->GetString("UserName"), "ANNA");
    EXPECT_EQ(prefs->GetString("WelcomeMenu"), "Showed");
    prefs->SetInt("Gold", 680);
    EXPECT_EQ(prefs->GetInt("Gold"), 680);
    lift();

    // Meanwhile another run moved the daily rewards on; this run never touched them.
    MakeDatabase(db, "UPDATE prefs SET value = 5 WHERE key = 'Day'");
    prefs->SetInt("Grenade", 1);
    prefs.reset();

    Observer observer(db);
    EXPECT_EQ(observer.Stored("Gold"), "int:680");
    EXPECT_EQ(observer.Stored("UserName"), "string:ANNA");
    EXPECT_EQ(observer.Stored("Day"), "int:5");
    EXPECT_EQ(observer.Stored("Grenade"), "int:1");
    // A file that merely cannot be written must not be taken for a damaged one and moved aside.
    for (auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Conditions, UnwritableProfileTest, ::testing::ValuesIn(kUnwritables),
                         [](const auto& info) { return std::string(info.param.name); });

// A profile that is there but cannot be read: named with the reason, and left exactly as it was.
struct Unreadable {
    const char* name;
    std::function<void(const std::string& db)> make;
    // A piece of the text that Problem() has to contain, next to the path.
    const char* reason;
};

const Unreadable kUnreadables[] = {
    {"NoReadPermission", [](const std::string& db) { fs::permissions(db, fs::perms::none); }, "Permission denied"},
    {"LinkToNothing",
     [](const std::string& db) {
         // The real profile is kept under another name, and the link points to a name that was
         // never made. The test moves the file back before it looks at the values.
         fs::rename(db, db + ".real");
         fs::create_symlink(db + ".gone", db);
     },
     "which does not exist"},
};

class UnreadableProfileTest : public SqlitePreferencesTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableProfileTest, IsNamedWithItsReasonAndNothingIsTouched)
{
    SeedProfile(db);
    GetParam().make(db);
    // Listed after `make`, so the renamed file and the link belong to the expected state.
    std::vector<std::string> before;
    for (auto& entry : fs::directory_iterator(folder.Path())) before.push_back(entry.path().filename().string());
    {
        test::NoPermissionOverride binding;
        auto prefs = Open();
        EXPECT_NE(prefs->Problem().find(db), std::string::npos) << prefs->Problem();
        EXPECT_NE(prefs->Problem().find(GetParam().reason), std::string::npos) << prefs->Problem();
        // These sets are the danger: written out, they would put a new player's values in place of
        // the stored ones.
        prefs->SetInt("Gold", 0);
        prefs->SetString("UserName", "USER01B6");
    }
    std::vector<std::string> after;
    for (auto& entry : fs::directory_iterator(folder.Path())) after.push_back(entry.path().filename().string());
    EXPECT_EQ(after, before);
    // The rename puts the real file in the place of the link; without it, the checks below would
    // open a link that leads nowhere.
    if (fs::exists(db + ".real")) fs::rename(db + ".real", db);
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    Observer observer(db);
    EXPECT_EQ(observer.Stored("Gold"), "int:335");
    EXPECT_EQ(observer.Stored("UserName"), "string:ANNA");
}

INSTANTIATE_TEST_SUITE_P(Conditions, UnreadableProfileTest, ::testing::ValuesIn(kUnreadables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesTest, ValuesStillUnsavedAtExitAreCountedOnStderrWithThePath)
{
    auto prefs = Open();
    prefs->SetInt("Gold", 10);
    OtherProgram other(db);
    // The open transaction holds the write lock to the end of the test, so neither the sets nor
    // the last try at closing can commit.
    other.Run("BEGIN IMMEDIATE; UPDATE prefs SET value = 11 WHERE key = 'Gold';");
    testing::internal::CaptureStderr();
    prefs->SetInt("Gold", 20);
    prefs->SetString("UserName", "ANNA");
    prefs.reset();
    const std::string err = testing::internal::GetCapturedStderr();
    // Gold and UserName are the two: a key counts once, and the Gold of 10 had been saved before
    // the lock.
    EXPECT_NE(err.find("2 values"), std::string::npos) << err;
    EXPECT_NE(err.find("could not be saved to " + db), std::string::npos) << err;
    EXPECT_NE(err.find("\"UserName\""), std::string::npos) << err;
}

TEST_F(SqlitePreferencesTest, SyncLeavesEveryCommitInTheFileItself)
{
    auto prefs = Open();
    prefs->SetInt("Gold", 10);
    prefs->SetString("UserName", "ANNA");
    // The store stays open during the check. Closing the last connection would fold the journal
    // into the file by itself, and the test would then pass without Sync.
    prefs->Sync();
    // Read as immutable, the file is seen without its journal: what a power loss would leave.
    sqlite3* raw = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(("file:" + db + "?immutable=1").c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
        SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM prefs WHERE key IN ('Gold', 'UserName')", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
    sqlite3_finalize(stmt);
    sqlite3_close_v2(raw);
}

TEST_F(SqlitePreferencesTest, AFolderNamedLikeAnAddressHoldsARealFile)
{
    const fs::path cwd = fs::current_path();
    // The path has to be relative to begin with "file:". The working directory belongs to the
    // whole process, so it is set back at the end, before the temporary folder goes.
    fs::current_path(folder.Path());
    fs::create_directory("file:data");
    {
        // Read as an SQLite address, this would name a database in memory and nothing would be
        // kept. It has to be taken as a plain path, question mark included.
        SqlitePreferences prefs("file:data/profile.db?mode=memory");
        prefs.SetInt("Gold", 42);
    }
    EXPECT_EQ(SqlitePreferences("file:data/profile.db?mode=memory").GetInt("Gold"), 42);
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "file:data" / "profile.db?mode=memory"));
    fs::current_path(cwd);
}

// What one read-only run must leave for the next, writable one: nothing beside the file.
TEST_F(SqlitePreferencesTest, ARunOnAReadOnlyFileLeavesNoJournalAndTheNextWritableRunSaves)
{
    SeedProfile(db);
    {
        test::NoPermissionOverride binding;
        fs::permissions(db, fs::perms::owner_read);
        testing::internal::CaptureStderr();
        auto prefs = Open();
        EXPECT_EQ(prefs->GetInt("Gold"), 335);
        prefs->SetInt("Gold", 680);
        // Closed before the checks, since files left behind by closing would count as well.
        prefs.reset();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(fs::exists(db + "-shm"));
        EXPECT_FALSE(fs::exists(db + "-wal"));
    }
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    test::NoPermissionOverride binding;
    testing::internal::CaptureStderr();
    // The temporary store closes at the end of this statement, so the capture also takes in
    // anything it says on closing.
    Open()->SetInt("Grenade", 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Observer(db).Stored("Grenade"), "int:2");
}

// A crash leaves its last commits in the journal; a read-only folder cannot get the shared-memory file.
TEST_F(SqlitePreferencesTest, AReadOnlyFolderWithACrashsJournalStartsOnItsNewestValues)
{
    // A folder of its own, so that only the copies become read-only and the store that wrote them
    // can still close normally.
    const fs::path crashed = folder.Path() / "crashed";
    fs::create_directory(crashed);
    {
        SqlitePreferences prefs(db);
        prefs.SetInt("Gold", 335);
        prefs.SetString("UserName", "ANNA");
        // The files as a crash leaves them: the journal holds both commits, and no shared memory is kept.
        ASSERT_GT(fs::file_size(db + "-wal"), 0u);
        // Copied while the store is open: closing it would move the commits into the main file and
        // remove the journal, and there would be no crash to imitate.
        fs::copy_file(db, crashed / "profile.db");
        fs::copy_file(db + "-wal", crashed / "profile.db-wal");
    }
    const std::string crashedDb = (crashed / "profile.db").string();
    test::NoPermissionOverride binding;
    fs::permissions(crashed, fs::perms::owner_read | fs::perms::owner_exec);
    testing::internal::CaptureStderr();
    {
        SqlitePreferences prefs(crashedDb);
        EXPECT_EQ(prefs.Problem(), "");
        // The value has to come out of the copied journal, though the folder allows no new file
        // beside it.
        EXPECT_EQ(prefs.GetInt("Gold"), 335);
        EXPECT_EQ(prefs.GetString("UserName"), "ANNA");
        prefs.SetInt("Gold", 400);
        EXPECT_EQ(prefs.GetInt("Gold"), 400);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write " + crashedDb), std::string::npos) << err;
    fs::permissions(crashed, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(crashed / "profile.db-shm"));
}

// Waits for what the test expects, not for a time: the limit, far past any background commit on a
// loaded machine, only keeps a broken store from hanging the suite.
bool Eventually(const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (done()) return true;
        usleep(5000);
    }
    // One last look after the limit, in case the condition came true during the final sleep.
    return done();
}

TEST_F(SqlitePreferencesTest, ALockOfAnotherProgramHoldsNoSetAndTheValuesFollowWhenItGoes)
{
    auto prefs = Open();
    prefs->SetInt("Gold", 10);
    Observer observer(db);
    auto other = std::make_unique<OtherProgram>(db);
    other->Run("BEGIN IMMEDIATE; UPDATE prefs SET value = 11 WHERE key = 'Gold';");
    testing::internal::CaptureStderr();
    // The lock is held by this same thread, so a set that waited for it to go would never see it
    // released.
    prefs->SetInt("Gold", 20);
    prefs->SetString("UserName", "ANNA");
    prefs->SetInt("Gold", 30);
    EXPECT_EQ(prefs->GetInt("Gold"), 30);
    EXPECT_EQ(observer.Stored("Gold"), "int:10");

    // No further set: the values go in as soon as the other program lets go.
    other->Run("ROLLBACK;");
    EXPECT_TRUE(Eventually([&] { return observer.Stored("UserName") == "string:ANNA"; }));
    // Checked without waiting: once UserName is in the file, Gold must be there too, and with the
    // later of its two values.
    EXPECT_EQ(observer.Stored("Gold"), "int:30");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "profile:"), 1) << err;
    prefs.reset();
    EXPECT_EQ(SqlitePreferences(db).GetInt("Gold"), 30);
}

TEST_F(SqlitePreferencesTest, ARunWithoutTheFoldersLockReadsTheProfileAndWritesNothing)
{
    SeedProfile(db);
    // The whole file is compared, not just the values, so even a write that changed no preference
    // would show.
    const auto before = ReadBytes(db);
    testing::internal::CaptureStderr();
    {
        SqlitePreferences prefs(db, SqlitePreferences::Access::ReadOnly);
        EXPECT_EQ(prefs.GetInt("Gold"), 335);
        prefs.SetInt("Gold", 680);
        // The set takes effect for this run although it can never reach the file.
        EXPECT_EQ(prefs.GetInt("Gold"), 680);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"Gold\""), std::string::npos) << "the unsaved value is named at exit: " << err;
    EXPECT_EQ(ReadBytes(db), before);
    EXPECT_FALSE(fs::exists(db + "-wal"));
    EXPECT_FALSE(fs::exists(db + "-shm"));
}

}  // namespace
}  // namespace sl
