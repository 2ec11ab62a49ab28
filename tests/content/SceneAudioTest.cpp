#include <gtest/gtest.h>

#include "kit/KitWeapons.h"
#include "platform/Audio.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

struct MenuAudioTest : MenuSceneFixture {
    SoundSource& Source(const char* group, const char* name)
    {
        return *world.Find("Audio")->FindChild(group)->FindChild(name)->GetComponent<SoundSource>();
    }
};

TEST_F(MenuAudioTest, TheMenuLoopPlaysFromTheStartAndFollowsTheMusicSetting)
{
    prefs.SetFloat("Music", 0.4f);
    Load();
    Frames(1);
    SoundSource& music = Source("Music", "Loop");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.loop && music.isMusic);
    EXPECT_FLOAT_EQ(music.volume, 0.2f) << "music plays at half the setting";

    prefs.SetFloat("Music", 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(music.volume, 0.0f) << "a change is heard in the next frame";
}

TEST_F(MenuAudioTest, EveryButtonPressIsHeardOnceAtTheSoundSetting)
{
    ReturningPlayer();
    prefs.SetFloat("Sound", 0.3f);
    Load();
    Seconds(1);
    SoundSource& click = Source("Sounds", "Click");
    ASSERT_EQ(click.PlayCount(), 0);
    ASSERT_TRUE(Click("Settings"));
    Seconds(1);
    EXPECT_EQ(click.PlayCount(), 1);
    EXPECT_EQ(click.LastOneShot(), click.clip);
    EXPECT_FLOAT_EQ(click.volume, 0.3f);
    EXPECT_EQ(ActiveScreen(), "SettingsMenu") << "the button still does its own job";
}

TEST(LevelAudioTest, TheHudsButtonsAreHeardToo)
{
    MissionLevel level(1);
    level.Frames(2);
    SoundSource& click = *level.Named("Sounds/Click").GetComponent<SoundSource>();
    ASSERT_TRUE(level.world.Find("Pause")->GetComponent<Button>()->Click());
    EXPECT_EQ(click.PlayCount(), 1);
}

TEST(LevelAudioTest, EveryShotSoundsAsTheKindOfWeaponInHand)
{
    MissionLevel level(1);
    level.Frames(2);
    SoundSource& shots = *level.Named("Sounds/Shots").GetComponent<SoundSource>();
    auto* weapons = level.Named("PlayerRig").GetComponentInChildren<KitWeapons>(true);
    ASSERT_NE(weapons, nullptr);
    struct Case {
        int weapon;
        const char* sound;
    };
    for (const Case c : {Case{1, "Sounds/Weapons/Pistol"}, Case{2, "Sounds/Weapons/Shotgun"},
                         Case{8, "Sounds/Weapons/SubmachineGun"}, Case{12, "Sounds/Weapons/Rifle"},
                         Case{10, "Sounds/Weapons/SniperRifle"}}) {
        weapons->currentWeapon = c.weapon;
        const int before = shots.PlayCount();
        weapons->onShot.Raise(Vec3{});
        EXPECT_EQ(shots.PlayCount(), before + 1) << c.weapon;
        ASSERT_TRUE(shots.LastOneShot());
        EXPECT_EQ(shots.LastOneShot()->path, c.sound) << c.weapon;
    }
}

}  // namespace
}  // namespace sl::test
