/*
 * Checks that the pictures and sounds the game asks for exist as usable files among its assets.
 * The fixture loads each scene with resources that write down the requested paths, then adds those
 * that the game picks while it runs. The test loads the collected paths again through the
 * resources that read real files, where a missing asset shows up as a placeholder picture, a clip
 * without data or a warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/HeadlessResources.h"
#include "kit/SoundPaths.h"
#include "mission/BombBeep.h"
#include "player/WeaponTable.h"
#include "services/FileResources.h"
#include "services/PngCodec.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

// Headless resources that note every path asked for.
class RecordingResources : public HeadlessResources {
public:
    // The sets belong to the caller and are held by reference, so the caller can read them
    // although the world takes over this object.
    RecordingResources(std::set<std::string>& pictures, std::set<std::string>& sounds)
        : HeadlessResources(STRIKELINE_ASSETS_DIR), pictures_(pictures), sounds_(sounds)
    {}
    PicturePtr LoadPicture(std::string_view path) override
    {
        // Notes the path and then answers as the headless resources do, so scenes build as usual.
        // Asking again for the same path adds nothing to the set.
        pictures_.emplace(path);
        return HeadlessResources::LoadPicture(path);
    }
    SoundClipPtr LoadSound(std::string_view path) override
    {
        sounds_.emplace(path);
        return HeadlessResources::LoadSound(path);
    }

private:
    std::set<std::string>& pictures_;
    std::set<std::string>& sounds_;
};

// Paths the game code picks while it runs rather than when a scene is built.
void AddRunTimePaths(std::set<std::string>& pictures, std::set<std::string>& clips)
{
    // Weapons are numbered from 1, so the last number is kWeaponCount itself. A path added to the
    // game's run-time choices must be added in this function too, or no test looks for its file.
    for (int n = 1; n <= kWeaponCount; ++n) {
        pictures.insert(WeaponPicturePath(n));
        pictures.insert(WeaponIconPath(n));
    }
    for (const char* p : {"UI/Others/AFOn", "UI/Others/AFOff", "UI/Buttons/InventoryButton1",
                          "UI/Buttons/InventoryButton2", "UI/Buttons/WeaponButton", "UI/Others/Footer3",
                          "UI/Others/PointA", "UI/Others/PointB", "UI/Others/PointC", "UI/Others/AdChoices"})
        pictures.insert(p);
    // Builds six paths, such as "UI/GamesPromotion/Natives/Native2".
    for (const char* family : {"Interstitials/Interstitial", "Natives/Native"})
        for (int n = 1; n <= 3; ++n) pictures.insert("UI/GamesPromotion/" + std::string(family) + std::to_string(n));
    // Gives names such as "Sounds/GamePlay/_Victory1", in two versions for each family.
    for (int n = 1; n <= 2; ++n) {
        pictures.insert("UI/GamesPromotion/Icons/Icon" + std::to_string(n));
        for (const char* family : {"_Victory", "_Completed", "_CaptureObjective"})
            clips.insert("Sounds/GamePlay/" + std::string(family) + std::to_string(n));
    }
    clips.insert("Sounds/GamePlay/_Headshot");
    for (const char* path : {sounds::Reload, sounds::Empty, sounds::Explosion, BombBeep::kSound, sounds::Click,
                             sounds::Purchase, sounds::MenuMusic, sounds::MissionMusic})
        clips.insert(path);
    // The gunshot depends on the weapon's kind, so weapons of one kind share a path and the set
    // keeps it once.
    for (const WeaponInfo& weapon : Weapons()) clips.insert(sounds::Gunshot(weapon.kind));
    for (int n = 1; n <= sounds::kFootsteps; ++n) clips.insert(sounds::Footstep(n));
    for (int n = 1; n <= sounds::kHits; ++n) clips.insert(sounds::Hit(n));
}

struct AssetFilesTest : MenuSceneFixture {
    std::set<std::string> pictures, sounds;

    AssetFilesTest()
    {
        // Must come before the scenes are loaded, because paths are noted while they load.
        world.SetResources(std::make_unique<RecordingResources>(pictures, sounds));
        for (int scene = 0; scene < world.SceneCount(); ++scene) world.LoadSceneNow(scene);
        AddRunTimePaths(pictures, sounds);
    }
};

TEST_F(AssetFilesTest, EveryPictureAndSoundTheGameLoadsIsARealFile)
{
    PngCodec codec;
    std::ostringstream warnings;
    FileResources files(STRIKELINE_ASSETS_DIR, codec, warnings);
    // A picture that cannot be loaded comes back as the placeholder and not as null, so its pixels
    // are compared.
    for (const std::string& path : pictures)
        EXPECT_NE(files.LoadPicture(path)->Pixels(), FileResources::PlaceholderPixels()) << path;
    for (const std::string& path : sounds) {
        const SoundClipPtr clip = files.LoadSound(path);
        EXPECT_TRUE(clip->data) << path;
        // Rejects a file that opens but holds next to no sound.
        EXPECT_GT(clip->length, 0.05f) << path;
    }
    // Catches complaints from the loader about files that passed the checks above.
    EXPECT_TRUE(warnings.str().empty()) << warnings.str();
}

}  // namespace
}  // namespace sl::test
