/*
 * Runs the game on a prepared data folder and checks how it starts when the folder's lock or its
 * profile is not in the usual state, and where the demo keeps its own profile. A shared fixture
 * makes the data folder and runs scripts on it. Each run is judged by its exit code and, as the
 * case needs, by its error text, its output and what stands on disk afterwards. Two tests end with
 * one more run, whose dump shows which value was really stored.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "services/InstanceLock.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

struct ProfileStartTest : ::testing::Test {
    // Stands before data because members are initialised in order of declaration and data's
    // initialiser calls dir.File.
    TempFolder dir;
    std::string data = dir.File("data");
    // The folder exists before the first run, so a test can put a link or a pipe in it beforehand.
    ProfileStartTest() { fs::create_directory(data); }
    // Successive calls use the same data folder, so a later run sees what an earlier one stored.
    ProgramRun Script(const std::string& text) { return RunScript(data, dir.Write("s.txt", text)); }
};

TEST_F(ProfileStartTest, ASecondGameOnTheSameDataFolderSaysItIsInUseAndExitsWithTwo)
{
    // Stores the value that must outlast the refused run, which tries to set 680.
    ASSERT_EQ(Script("profile int Gold 335\n").exitCode, 0);
    {
        // Held while the second run starts. The end of the block destroys it, so the last run can
        // take the folder.
        InstanceLock running(data);
        const ProgramRun second = Script("profile int Gold 680\ndump\n");
        EXPECT_EQ(second.exitCode, 2);
        EXPECT_NE(second.err.find(data), std::string::npos) << second.err;
        EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
        // Empty output shows that the script's dump was never reached.
        EXPECT_EQ(second.out, "");
    }
    const ProgramRun after = Script("dump\n");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(Dumps(after.out).back()["profile"]["Gold"], 335);
}

TEST_F(ProfileStartTest, AProfileThatCannotBeReadStopsTheProgramWithTwoNamingTheFile)
{
    const std::string profile = data + "/profile.db";
    // The link's target lies in a folder that was never made, so the name exists but leads
    // nowhere. That differs from a plain missing profile, with which the first test starts
    // normally.
    fs::create_symlink(dir.File("unmounted/profile.db"), profile);
    const ProgramRun run = Script("profile string UserName USER01B6\ndump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(profile), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // The link must not be replaced by a new profile, nor the folder behind it created.
    EXPECT_TRUE(fs::is_symlink(profile));
    EXPECT_FALSE(fs::exists(dir.File("unmounted")));
    // Besides the link, the lock file alone may be here, so a half-made or fresh profile left
    // behind fails the test.
    for (auto& entry : fs::directory_iterator(data))
        EXPECT_TRUE(entry.path() == profile || entry.path().filename() == InstanceLock::kFileName) << entry.path();
}

// Without the folder's lock a second game could be writing the same profile: this one plays on
// the stored values, says so once, and writes nothing, whatever stands in the lock file's place.
struct LockBlocker {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the lock path and the
    // folder come in as arguments.
    void (*make)(const std::string& lock, const TempFolder& dir);
};

const LockBlocker kLockBlockers[] = {
    {"LinkToAFileElsewhere",
     [](const std::string& lock, const TempFolder& dir) { fs::create_symlink(dir.Write("elsewhere", ""), lock); }},
    {"Fifo", [](const std::string& lock, const TempFolder&) { ::mkfifo(lock.c_str(), 0644); }},
    {"Folder", [](const std::string& lock, const TempFolder&) { fs::create_directory(lock); }},
};

class LockBlockerTest : public ProfileStartTest, public ::testing::WithParamInterface<LockBlocker> {};

TEST_P(LockBlockerTest, TheGamePlaysOnTheStoredValuesAndWritesNothing)
{
    ASSERT_EQ(Script("profile int Gold 335\n").exitCode, 0);
    const std::string lock = data + "/" + InstanceLock::kFileName;
    // Frees the name in case the first run left its lock file there, since a link or folder cannot
    // be made over it.
    fs::remove(lock);
    GetParam().make(lock, dir);

    const ProgramRun run = Script("dump\nprofile int Gold 680\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first dump shows the stored 335, the second the 680 that lives in this run alone.
    EXPECT_EQ(Dumps(run.out).front()["profile"]["Gold"], 335);
    EXPECT_EQ(Dumps(run.out).back()["profile"]["Gold"], 680);
    EXPECT_NE(run.err.find("cannot lock the data folder (" + lock), std::string::npos) << run.err;
    // The first and last match are at the same place when the words occur once. The check above
    // rules out that they are absent.
    EXPECT_EQ(run.err.find("cannot lock"), run.err.rfind("cannot lock")) << "said once: " << run.err;

    // Handles a folder as well as a link or pipe, and removes a link without touching its target.
    // The next run then reads 335, which proves 680 was not stored.
    fs::remove_all(lock);
    const ProgramRun after = Script("dump\n");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(Dumps(after.out).back()["profile"]["Gold"], 335);
}

INSTANTIATE_TEST_SUITE_P(Blockers, LockBlockerTest, ::testing::ValuesIn(kLockBlockers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileStartTest, APipeInThePlaceOfTheProfileStopsTheProgramWithTwoNamingIt)
{
    const std::string profile = data + "/profile.db";
    // Opening a pipe to read normally waits for a writer, and none comes here, so a program that
    // simply opened its profile would hang.
    ASSERT_EQ(::mkfifo(profile.c_str(), 0644), 0);
    const ProgramRun run = Script("dump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(profile + ": is a pipe"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(ProfileStartTest, TheDemosFolderIsMadeFreshUnderANameNoOneCouldTakeAhead)
{
    // The temporary folder of this run only, so what the demo leaves there can be seen.
    setenv("TMPDIR", dir.File("").c_str(), 1);
    const ProgramRun run = RunStrikeline({"--demo"});
    unsetenv("TMPDIR");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string before = "fresh profile (";
    const auto start = run.out.find(before);
    ASSERT_NE(start, std::string::npos) << run.out;
    const auto end = run.out.find(')', start);
    // Cuts out what stands between the brackets: the path begins 15 characters after start, the
    // length of "fresh profile (", and ends before the ")".
    const std::string folder = run.out.substr(start + before.size(), end - start - before.size());
    const std::string name = fs::path(folder).filename().string();
    const std::string stem = "strikeline-demo-";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    ASSERT_EQ(name.rfind(stem, 0), 0u) << name;
    const std::string suffix = name.substr(stem.size());
    EXPECT_EQ(suffix.size(), 6u) << name;
    EXPECT_NE(suffix.find_first_not_of("0123456789"), std::string::npos) << "not the process id: " << name;
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace sl::test
