/*
 * Checks how the assets folder is found and how files are read from it, first on a temporary tree,
 * then with the project's own assets and a run of the real program. Find takes the program's path
 * and the value of the environment variable, and answers with a folder or with an empty path and
 * an error text. A folder counts only if it holds the marker file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/AssetsFolder.h"
#include "engine/HeadlessResources.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// A program installed as <root>/bin/strikeline, with assets folders where a case puts them.
struct AssetsFolderTest : ::testing::Test {
    test::TempFolder root;
    std::string Program() const { return root.File("bin/strikeline"); }
    // Returns the full path, in the form Find reports it. Without the marker the folder exists but
    // must be refused.
    std::string MakeAssets(const std::string& folder, bool withMarker = true) const
    {
        fs::create_directories(root.Path() / folder);
        if (withMarker) root.Write(folder + "/" + AssetsFolder::kMarker, "");
        return root.File(folder);
    }
};

TEST_F(AssetsFolderTest, FoundBesideTheProgramThenOneUp)
{
    fs::create_directories(root.Path() / "bin");
    EXPECT_TRUE(AssetsFolder::Find(Program(), nullptr).path.empty());

    // Folders are added from the least to the most preferred and none is removed, so each later
    // result shows that the new folder wins over those before it.
    const std::string installed = MakeAssets("share/strikeline");
    EXPECT_EQ(AssetsFolder::Find(Program(), nullptr).path, installed) << "PREFIX/bin beside PREFIX/share/strikeline";

    const std::string up = MakeAssets("assets");
    EXPECT_EQ(AssetsFolder::Find(Program(), nullptr).path, up);
    EXPECT_EQ(AssetsFolder::Find(Program(), "").path, up) << "an empty variable counts as unset";

    const std::string beside = MakeAssets("bin/assets");
    EXPECT_EQ(AssetsFolder::Find(Program(), nullptr).path, beside);
}

TEST_F(AssetsFolderTest, TheVariableWinsAndAWrongOneIsAnErrorNotAFallBack)
{
    // A good folder the search would find by itself, so the empty results below prove that a wrong
    // variable is not passed over in its favour.
    MakeAssets("assets");
    const std::string chosen = MakeAssets("elsewhere");
    EXPECT_EQ(AssetsFolder::Find(Program(), chosen.c_str()).path, chosen);

    for (const std::string& wrong : {root.File("missing"), MakeAssets("empty", false)}) {
        const AssetsFolder found = AssetsFolder::Find(Program(), wrong.c_str());
        EXPECT_TRUE(found.path.empty()) << wrong;
        EXPECT_NE(found.error.find(wrong), std::string::npos) << found.error;
    }
}

TEST_F(AssetsFolderTest, AFolderWithoutTheMarkerIsNotTaken)
{
    MakeAssets("bin/assets", false);
    const AssetsFolder found = AssetsFolder::Find(Program(), nullptr);
    EXPECT_TRUE(found.path.empty());
    EXPECT_NE(found.error.find("STRIKELINE_ASSETS"), std::string::npos)
        << "the error says how to fix it: " << found.error;
}

TEST_F(AssetsFolderTest, AFileIsReadOnlyFromInsideTheFolderAndWithinItsLimit)
{
    const std::string assets = MakeAssets("assets");
    root.Write("assets/level.json", "{}");
    // Really exists one level above the assets, so the refusals below come from the path and not
    // from a missing file.
    root.Write("secret", "not an asset");
    EXPECT_EQ(ReadAssetFile(assets, "level.json", 2), "{}");

    struct Case {
        const char* path;
        std::size_t limit;
    };
    // "{}" is two bytes: a limit of 2 above reads it, while 1 refuses the file instead of cutting
    // it short.
    for (const Case& c : {Case{"level.json", 1}, Case{"missing.json", 100}, Case{"../secret", 100},
                          Case{"sub/../../secret", 100}, Case{"", 100}}) {
        std::string error;
        EXPECT_FALSE(ReadAssetFile(assets, c.path, c.limit, &error)) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
    }
    EXPECT_FALSE(ReadAssetFile(assets, root.File("secret"), 100)) << "an absolute path leaves the folder";
}

TEST(HeadlessResourcesTest, SceneDataComesFromTheAssetsFolder)
{
    HeadlessResources resources(STRIKELINE_ASSETS_DIR);
    const auto layout = resources.LoadText("level/mission_level.json");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->front(), '{');
    EXPECT_FALSE(HeadlessResources("").LoadText("level/mission_level.json"));
}

TEST(ProgramAssetsTest, AWrongAssetsFolderStopsTheProgramWithItsName)
{
    test::TempFolder data;
    ::setenv("STRIKELINE_ASSETS", data.File("nowhere").c_str(), 1);
    // The program gets the folder through the environment, so the variable is set just before the
    // run and removed right after it, or later tests in this process would see it too. Exit code 2
    // and the folder's name in the error output are what a caller can rely on.
    const test::ProgramRun run = test::RunStrikeline({"--headless", "--data-dir", data.File("d"), "--frames", "1"});
    ::unsetenv("STRIKELINE_ASSETS");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(data.File("nowhere")), std::string::npos) << run.err;
}

}  // namespace
}  // namespace sl
