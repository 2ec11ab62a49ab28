#include <gtest/gtest.h>

#include <filesystem>

#include "services/InstanceLock.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

struct ProfileStartTest : ::testing::Test {
    TempFolder dir;
    std::string data = dir.File("data");
    ProfileStartTest() { fs::create_directory(data); }
    ProgramRun Script(const std::string& text) { return RunScript(data, dir.Write("s.txt", text)); }
};

TEST_F(ProfileStartTest, ASecondGameOnTheSameDataFolderSaysItIsInUseAndExitsWithTwo)
{
    ASSERT_EQ(Script("profile int Gold 335\n").exitCode, 0);
    {
        InstanceLock running(data);
        const ProgramRun second = Script("profile int Gold 680\ndump\n");
        EXPECT_EQ(second.exitCode, 2);
        EXPECT_NE(second.err.find(data), std::string::npos) << second.err;
        EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
        EXPECT_EQ(second.out, "");
    }
    const ProgramRun after = Script("dump\n");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(Dumps(after.out).back()["profile"]["Gold"], 335);
}

TEST_F(ProfileStartTest, AProfileThatCannotBeReadStopsTheProgramWithTwoNamingTheFile)
{
    const std::string profile = data + "/profile.db";
    fs::create_symlink(dir.File("unmounted/profile.db"), profile);
    const ProgramRun run = Script("profile string UserName USER01B6\ndump\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(profile), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(fs::is_symlink(profile));
    EXPECT_FALSE(fs::exists(dir.File("unmounted")));
    for (auto& entry : fs::directory_iterator(data))
        EXPECT_TRUE(entry.path() == profile || entry.path().filename() == InstanceLock::kFileName) << entry.path();
}

}  // namespace
}  // namespace sl::test
