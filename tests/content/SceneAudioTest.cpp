/*
 * Checks which sound is played, on which source and at what volume, in the menu, in a mission
 * level and in the proving ground. The tests raise the game's events or press its buttons
 * directly, then read the source's play count, its last one-shot and its list of recent ones.
 * Volumes come from the "Music" and "Sound" preferences, which the tests change before or after
 * loading. Because several moments share one source, counts are compared with a value taken just
 * before the event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "kit/Grenade.h"
#include "kit/KitWeapons.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSquad.h"
#include "platform/Audio.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/mission/MissionLevelFixture.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

struct MenuAudioTest : MenuSceneFixture {
    SoundSource& Source(const char* group, const char* name)
    {
        // Each lookup is dereferenced at once, so the scene must be loaded first and the names
        // must exist.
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
    // The scene is not reloaded: one frame is enough, so the source has to follow the preference
    // while it runs.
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
    // A zero here means that opening the menu made no click, so the count of 1 below belongs to
    // the press.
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
    for (const Case c :
         {Case{1, "Sounds/Weapons/Pistol"}, Case{2, "Sounds/Weapons/Shotgun"}, Case{8, "Sounds/Weapons/SubmachineGun"},
          Case{12, "Sounds/Weapons/Rifle"}, Case{10, "Sounds/Weapons/SniperRifle"}}) {
        // The weapon is set directly and the event raised by hand, so ammunition and firing rate
        // play no part. Only the link from weapon number to sound is tested.
        weapons->currentWeapon = c.weapon;
        const int before = shots.PlayCount();
        weapons->onShot.Raise(Vec3{});
        EXPECT_EQ(shots.PlayCount(), before + 1) << c.weapon;
        ASSERT_TRUE(shots.LastOneShot());
        EXPECT_EQ(shots.LastOneShot()->path, c.sound) << c.weapon;
    }
}

TEST(LevelAudioTest, EachMomentOfTheFightRaisesItsOneShotOnItsSource)
{
    MissionLevel level(1);
    level.Frames(2);
    auto* weapons = level.Named("PlayerRig").GetComponentInChildren<KitWeapons>(true);
    auto* soldier = level.Named("MissionManager/Mission1/Soldier1").GetComponent<SoldierBrain>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(soldier, nullptr);
    struct Case {
        const char* moment;
        std::function<void()> happen;
        const char* source;  // the object carrying the source
        const char* sound;   // the one-shot's path, or its start for sounds with variants
    };
    // The lambdas only capture references here; each one runs when the loop below calls happen.
    const Case cases[] = {
        {"reload", [&] { weapons->onReload.Raise(); }, "Sounds/Shots", "Sounds/Weapons/Reload"},
        {"empty click", [&] { weapons->onEmpty.Raise(); }, "Sounds/Shots", "Sounds/Weapons/Empty"},
        {"a shot that lands",
         [&] {
             // Hits are reported before the shot they belong to. The shot then plays the gun's
             // sound followed by a single hit, which is why the last one-shot is the hit and not
             // the gun.
             weapons->onHit.Raise();
             weapons->onHit.Raise();
             weapons->onShot.Raise(Vec3{});
         },
         "Sounds/Shots", "Sounds/Player/Hit"},
        {"a soldier's shot", [&] { soldier->onShot.Raise(); }, "MissionManager/Mission1/Soldier1/Gun",
         "Sounds/Weapons/Rifle"},
        {"a soldier's hit on the player", [&] { soldier->onPlayerHit.Raise(); }, "Sounds/Hurt", "Sounds/Player/Hit"},
        {"a grenade going off",
         [&] {
             Explosion blast;
             blast.centre = {4.0f, 0.0f, -3.0f};
             ExplodeGrenade(level.world, blast);
         },
         "Sounds/Blast", "Sounds/GamePlay/_Explosion"},
    };
    for (const Case& c : cases) {
        SoundSource& source = *level.Named(c.source).GetComponent<SoundSource>();
        // The first three cases share a source, so its last one-shot could be left from the case
        // before. Requiring the list to grow shows that this moment added something.
        const int before = static_cast<int>(source.RecentOneShots().size());
        c.happen();
        ASSERT_TRUE(source.LastOneShot()) << c.moment;
        // Finding the text at position 0 is a starts-with test, so a numbered variant of the sound
        // passes as well.
        EXPECT_EQ(source.LastOneShot()->path.rfind(c.sound, 0), 0u) << c.moment << ": " << source.LastOneShot()->path;
        EXPECT_GT(static_cast<int>(source.RecentOneShots().size()), before) << c.moment;
    }
    // The source itself must have moved to the explosion's centre, which is checked on x and z.
    const Vec3 blast = level.Named("Sounds/Blast").Position();
    EXPECT_FLOAT_EQ(blast.x, 4.0f) << "heard where it went off";
    EXPECT_FLOAT_EQ(blast.z, -3.0f);
}

TEST(LevelAudioTest, AShotThatLandsManyPelletsAddsOneHitAndAMissAddsNone)
{
    MissionLevel level(1);
    level.Frames(2);
    auto* weapons = level.Named("PlayerRig").GetComponentInChildren<KitWeapons>(true);
    SoundSource& shots = *level.Named("Sounds/Shots").GetComponent<SoundSource>();
    weapons->currentWeapon = 2;
    // Six hits wait for the next shot and count as one. The first shot uses them up, so the
    // second, with no hit before it, plays the gun alone.
    for (int pellet = 0; pellet < 6; ++pellet) weapons->onHit.Raise();
    weapons->onShot.Raise(Vec3{});
    weapons->onShot.Raise(Vec3{});
    std::string heard;
    for (const auto& shot : shots.RecentOneShots()) {
        const std::string& path = shot.clip->path;
        // Keeps everything up to the last character that is not a digit: a path ending in Hit2 is
        // recorded as ending in Hit. The chosen variant therefore cannot change the result.
        heard += path.substr(0, path.find_last_not_of("0123456789") + 1) + ";";  // a variant's number off
    }
    EXPECT_EQ(heard, "Sounds/Weapons/Shotgun;Sounds/Player/Hit;Sounds/Weapons/Shotgun;");
}

TEST(LevelAudioTest, APlacedBombBeepsEverySecondUntilDefusedAndFollowsTheSoundSetting)
{
    MissionLevel level(1);
    level.prefs.SetFloat("Sound", 0.4f);
    GameObject& bomb = level.Named("MissionManager/Mission1/Bomb1");
    SoundSource& beep = *level.Named("MissionManager/Mission1/Bomb1/Beep").GetComponent<SoundSource>();
    level.Seconds(2);
    EXPECT_EQ(beep.PlayCount(), 0) << "hidden until the soldiers are dead";
    bomb.SetActive(true);
    // Three beeps in 2.5 seconds fit beeps at about 0, 1 and 2, so the first comes at once. The
    // extra half second keeps the check away from the moment of a beep.
    level.Seconds(2.5);
    EXPECT_EQ(beep.PlayCount(), 3);
    ASSERT_TRUE(beep.LastOneShot());
    EXPECT_EQ(beep.LastOneShot()->path, "Sounds/GamePlay/_BombBeep");
    EXPECT_FLOAT_EQ(beep.volume, 0.4f);
    // Switching the object off stands for the defusing; the count must then stay at 3.
    bomb.SetActive(false);
    level.Seconds(2);
    EXPECT_EQ(beep.PlayCount(), 3);
}

// With "Sound" at 0 no effect is heard anywhere in a level (the body's steps and cries, a
// soldier's head, the result screen's cues, the yard's guns); music stays at half "Music".
TEST(LevelAudioTest, TheSoundSettingReachesEveryEffectSourceOfTheScene)
{
    for (int scene : {kMissionLevel, kProvingGround}) {
        MemoryPreferences prefs;
        InterstitialAsks ads;
        Session session;
        // The world is declared after the objects its services point to, so it is destroyed before
        // them.
        Engine world;
        world.GetServices().session = &session;
        prefs.SetInt("MissionId", 2);
        prefs.SetFloat("Sound", 0.0f);
        prefs.SetFloat("Music", 1.0f);
        world.GetServices().prefs = &prefs;
        world.GetServices().ads = &ads;
        RegisterScenes(world);
        // Services and preferences are set before this call, so the scene already has them while
        // it is being built.
        world.LoadSceneNow(scene);
        for (int i = 0; i < 2; ++i) world.Step(kFrameTime);
        int effects = 0;
        for (const auto& root : world.Roots())
            for (const SoundSource* source : root->GetComponentsInChildren<SoundSource>(true)) {
                // With "Music" at 1 a music source must read 0.5, and any other source 0. An
                // effect source that ignores the setting is named by its path.
                EXPECT_FLOAT_EQ(source->volume, source->isMusic ? 0.5f : 0.0f) << source->Object().Path();
                effects += source->isMusic ? 0 : 1;
            }
        // Guards against a scene in which no effect sources were found and the loop above checked
        // nothing.
        EXPECT_GT(effects, 5) << "scene " << scene;
    }
}

}  // namespace
}  // namespace sl::test
