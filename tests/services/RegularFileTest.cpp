#include "services/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "services/AnalyticsLog.h"
#include "services/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;
using regular_file::Links;

// What may sit where the game expects a file of its own; each is refused at once, with why.
struct NotAFile {
    const char* name;
    // Puts the object at `path`; `dir` gives room for anything it needs besides, such as the
    // link's target.
    void (*make)(const std::string& path, const TempFolder& dir);
    const char* reason;
};

const NotAFile kNotFiles[] = {
    {"Fifo", [](const std::string& path, const TempFolder&) { ::mkfifo(path.c_str(), 0644); }, "pipe"},
    {"Folder", [](const std::string& path, const TempFolder&) { fs::create_directory(path); }, "folder"},
    {"Link",
     [](const std::string& path, const TempFolder& dir) { fs::create_symlink(dir.Write("elsewhere", "x"), path); },
     "symbolic link"},
};

class NotAFileTest : public ::testing::TestWithParam<NotAFile> {
protected:
    TempFolder dir;
};

// Opening a pipe for reading normally blocks until a writer comes, so a reader that simply opened
// the path would hang here.
TEST_P(NotAFileTest, IsRefusedWithoutWaitingAndNamedWithWhatItIs)
{
    const std::string path = dir.File("Packages.txt");
    GetParam().make(path, dir);

    const regular_file::Read read = regular_file::ReadWhole(path, 1024, Links::Refuse);
    EXPECT_FALSE(read.bytes);
    // A find result of 0 means the message starts with the path.
    EXPECT_EQ(read.error.find(path + ": "), 0u) << read.error;
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;

    // The data folder's reads and the analytics log go through the same door.
    fs::create_directory(dir.File("Banners"));
    GetParam().make(dir.File("Banners/Packages.txt"), dir);
    EXPECT_FALSE(DataFolder(dir.Path().string()).ReadText("/Banners/Packages.txt", 1024));

    const std::string log = dir.File(AnalyticsLog::kFileName);
    GetParam().make(log, dir);
    std::ostringstream errors;
    AnalyticsLog analytics(log, errors);
    analytics.CustomEvent("MissionCompleted", {{"Mission", 1}});
    analytics.CustomEvent("MissionCompleted", {{"Mission", 2}});
    EXPECT_NE(errors.str().find(GetParam().reason), std::string::npos) << errors.str();
    // The first newline is also the last character, so two refused events gave exactly one line.
    EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1) << "said once: " << errors.str();
    EXPECT_EQ(analytics.Unwritten(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegularFileTest, AFileThePlayerNamesMayBeALinkAndOnlyWholeFilesWithinTheCapAreRead)
{
    TempFolder dir;
    const std::string real = dir.Write("settings.conf", "key = value\n");
    const std::string link = dir.File("link.conf");
    fs::create_symlink(real, link);
    EXPECT_EQ(regular_file::ReadWhole(link, 1024, Links::Follow).bytes, "key = value\n");

    // The file holds 12 bytes; over the cap of 4 it must give no bytes at all, not the first 4.
    const regular_file::Read big = regular_file::ReadWhole(real, 4, Links::Follow);
    EXPECT_FALSE(big.bytes);
    EXPECT_NE(big.error.find("larger than 4 bytes"), std::string::npos) << big.error;

    const regular_file::Read missing = regular_file::ReadWhole(dir.File("none"), 4, Links::Follow);
    EXPECT_TRUE(missing.missing);
    EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace sl::test
