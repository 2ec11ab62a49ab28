/*
 * Exercises DataFolder on a real temporary folder, checking what lands on disk as well as what the
 * calls return. Each test starts with a new DataFolder rooted in its own TempFolder, writes
 * through it, then reads the result back or lists the folder directly. The last test forks a
 * writer, kills it with SIGKILL during its writes and checks that one complete version is still
 * there.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "services/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

// The order of the members matters: files is built from root's path, so root has to be constructed
// first.
struct DataFolderTest : ::testing::Test {
    TempFolder root;
    DataFolder files{root.Path().string()};

    // Directory iteration has no set order, so the names are sorted before they are compared. The
    // folder is given without a leading slash, since joining an absolute path would discard the
    // root.
    std::vector<std::string> Entries(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(root.Path() / folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DataFolderTest, AWriteReplacesTheFileWholeAndLeavesNoTemporaryBehind)
{
    ASSERT_FALSE(files.DirectoryExists("/Banners/"));
    ASSERT_TRUE(files.CreateDirectory("/Banners/"));
    ASSERT_TRUE(files.CreateDirectory("/Banners/")) << "an existing folder is fine";
    ASSERT_TRUE(files.WriteText("/Banners/Packages.txt", "com.a.one\ncom.b.two"));
    ASSERT_TRUE(files.WriteBytes("/Banners/Banner1.png", {1, 2, 3}));
    ASSERT_TRUE(files.WriteText("/Banners/Packages.txt", "com.c.three"));
    EXPECT_EQ(files.ReadText("/Banners/Packages.txt", 100), "com.c.three");
    EXPECT_EQ(files.ReadBytes("/Banners/Banner1.png", 100), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(Entries("Banners"), (std::vector<std::string>{"Banner1.png", "Packages.txt"}));
    struct stat info {};
    ASSERT_EQ(stat((root.Path() / "Banners/Packages.txt").c_str(), &info), 0);
    // The mask drops the file type bits that stat also puts in st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(files.CreateDirectory("/Icons"));
    ASSERT_TRUE(files.WriteText("/Icons/Packages.txt", "old"));
    // A folder where the file should go: the rename fails, the temporary goes.
    ASSERT_TRUE(files.CreateDirectory("/Icons/Icon1.png"));
    EXPECT_FALSE(files.WriteBytes("/Icons/Icon1.png", {1}));
    EXPECT_FALSE(files.WriteText("/Missing/Packages.txt", "x")) << "no folder, no file";
    EXPECT_EQ(files.ReadText("/Icons/Packages.txt", 100), "old");
    EXPECT_EQ(Entries("Icons"), (std::vector<std::string>{"Icon1.png", "Packages.txt"}));
}

TEST_F(DataFolderTest, PathsThatLeaveTheFolderAndOversizedFilesAreRefused)
{
    for (const char* path :
         {"Banners/Packages.txt", "/../escape.txt", "/Banners/../../escape.txt", "/./x", "//x", "", "/Banners//x"}) {
        EXPECT_FALSE(DataFolder::IsInsidePath(path)) << path;
        EXPECT_FALSE(files.WriteText(path, "x")) << path;
        EXPECT_FALSE(files.ReadText(path, 100)) << path;
    }
    // Both escape paths would land here, beside the root: "/Banners/../../escape.txt" climbs out
    // of Banners, then out of the root.
    EXPECT_FALSE(std::filesystem::exists(root.Path().parent_path() / "escape.txt"));
    // The limit is inclusive: 101 bytes are refused at 100 and read at 101.
    ASSERT_TRUE(files.WriteText("/big.txt", std::string(101, 'x')));
    EXPECT_FALSE(files.ReadText("/big.txt", 100));
    EXPECT_TRUE(files.ReadText("/big.txt", 101));
    EXPECT_FALSE(files.ReadText("/none.txt", 100));
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// A writer killed between or inside its writes: the file is always one whole
// version, the old or the new, never a mix or a stub.
TEST_F(DataFolderTest, AWriterKilledMidWayLeavesOneWholeVersion)
{
    // Each version is 1 MiB of a single letter, so a mix or a short file equals neither.
    const std::string first(1 << 20, 'A');
    const std::string second(1 << 20, 'B');
    ASSERT_TRUE(files.WriteText("/list.txt", first));
    for (int round = 0; round < 3; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            for (int i = 0; i < 10000; ++i) {
                if (!files.WriteText("/list.txt", i % 2 ? first : second)) _exit(1);
                // One byte goes out after each finished write, so the parent can count whole
                // versions.
                if (write(reports[1], "w", 1) != 1) _exit(1);
            }
            // _exit skips destructors, so the child does not tear down its copy of the fixture.
            _exit(0);
        }
        // With this end closed, read returns 0 if the child dies early instead of waiting forever.
        close(reports[1]);
        // Kill it after a few whole writes, in the middle of a later one.
        char report = 0;
        for (int i = 0; i < 2 + round; ++i) ASSERT_EQ(read(reports[0], &report, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(reports[0]);
        const auto text = files.ReadText("/list.txt", 2 << 20);
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == first || *text == second) << "round " << round << ": " << text->size() << " bytes";
    }
}

}  // namespace
}  // namespace sl::test
