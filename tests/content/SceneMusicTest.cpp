/*
 * Loads the menu scene and checks that its looping music plays from the first frame at half the
 * "Music" preference, 0.4 giving 0.2.
 */
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct MenuMusicTest : MenuSceneFixture {
    SoundSource& Music() { return *world.Find("Music")->FindChild("Loop")->GetComponent<SoundSource>(); }
};

TEST_F(MenuMusicTest, TheMenuLoopPlaysFromTheStartAndFollowsTheMusicSetting)
{
    prefs.SetFloat("Music", 0.4f);
    Load();
    Frames(1);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().loop && Music().isMusic);
    EXPECT_FLOAT_EQ(Music().volume, 0.2f) << "music plays at half the setting";

    prefs.SetFloat("Music", 0.0f);
    // One frame without a reload must be enough for the new setting to arrive.
    Frames(1);
    EXPECT_FLOAT_EQ(Music().volume, 0.0f) << "a change is heard in the next frame";
}

}  // namespace
}  // namespace sl::test
