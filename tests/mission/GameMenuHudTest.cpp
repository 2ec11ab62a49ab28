/*
 * Runs the real mission level frame by frame and checks its HUD from outside. Button clicks, held
 * touch controls and direct changes to health, ammunition or positions go in; labels, pictures,
 * preferences and the time scale are read back. HudLevel owns the services that the level works
 * with and loads the scene in its constructor, so a test passes the preferences it needs as a
 * callback. Labels are refreshed as frames run, which is why many tests step one frame between a
 * change and its check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/Scenes.h"
#include "engine/Engine.h"
#include "kit/TouchControls.h"
#include "mission/GameMenu.h"
#include "mission/MissionManager.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/Session.h"
#include "tests/support/InterstitialAsks.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

constexpr float kFrame = kFrameTime;

// The real mission level, loaded through the scene list, with the touch controls wired
// and the profile set up before the level starts.
struct HudLevel {
    // The world is declared last and therefore destroyed first, while the preferences, controls,
    // ads and session it points to still exist. Keep that order when adding a service.
    MemoryPreferences prefs;
    TouchControls touch;
    InterstitialAsks ads;
    Session session;
    Engine world;

    // The callback runs after the mission id is stored and before the scene loads, so it can set
    // anything the level reads on start, and even replace the mission.
    explicit HudLevel(int mission, const std::function<void(MemoryPreferences&)>& profile = {})
    {
        world.GetServices().session = &session;
        prefs.SetInt("MissionId", mission);
        world.GetServices().ads = &ads;
        if (profile) profile(prefs);
        world.GetServices().prefs = &prefs;
        world.GetServices().input = &touch;
        // The poller captures this, and the services hold addresses of members, so a HudLevel must
        // stay where it was built and not be copied or moved.
        world.AddFramePoller([this] { touch.BeginFrame(); });
        RegisterScenes(world);
        world.LoadSceneNow(kMissionLevel);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame, so 1.4 s gives 84 frames even if the product comes
    // out a hair below 84. The factor 60 has to agree with kFrame.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // These look their objects up on every call. After a restart they return the new level's
    // objects, where a reference kept from before would point into the old one.
    GameMenu& Menu() const { return *world.Find("_GameMenu")->GetComponent<GameMenu>(); }
    MissionManager& Manager() const { return *world.Find("MissionManager")->GetComponent<MissionManager>(); }
    ShooterPlayer& Player() const { return *Menu().player; }
    WeaponRoster& Roster() const { return *Menu().weapons; }
    GameObject& Hud() const { return Menu().Object(); }
    GameObject& Pad() const { return *Hud().FindChild("PadPanel"); }
    std::string Indicator() const { return Menu().afStatus->picture->name; }

    void Click(const char* name)
    {
        GameObject* o = world.Find(name);
        // A missing button fails the test but ends only this function; the caller goes on.
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->Click();
    }
    // Stands soldier i straight ahead of the weapon in hand, 3 units off.
    void SoldierAhead(int i)
    {
        const WeaponSlot& weapon = *Roster().Current();
        Vec3 at = weapon.Object().Position() + weapon.Direction() * 3.0f;
        // Puts the soldier at the player's height, whatever the height or tilt of the weapon.
        at.y = Player().Object().Position().y;
        // Soldiers are counted from 1 and children from 0.
        Manager().activeMission->Child(i - 1)->SetPosition(at);
        // Keeps him from walking out of the weapon's line in the frames that follow.
        Manager().activeMission->Child(i - 1)->GetComponent<EnemySoldier>()->walkSpeed = 0.0f;
    }
};

void UnlockAll(MemoryPreferences& prefs)
{
    for (int n = 1; n <= 12; ++n) prefs.SetString("Weapon" + std::to_string(n), "Unlocked");
}

TEST(GameMenuHud, PauseFreezesTheClockAndTheObjectiveFillAndResumeRestores)
{
    HudLevel level(1);  // one bomb
    level.Frames(1);
    // The soldiers are the first killsTarget children of the mission, and 1000 damage is far more
    // than a soldier is expected to take.
    for (int i = 1; i <= level.Manager().killsTarget; ++i)
        level.Manager().activeMission->Child(i - 1)->GetComponent<EnemySoldier>()->ApplyDamage(1000.0f);
    level.Frames(1);
    GameObject& bomb = *level.Manager().activeMission->FindChild("Bomb1");
    // Standing at the bomb's first child is what makes the defuse ring fill.
    level.Player().Object().SetPosition(bomb.Child(0)->Position());
    level.Seconds(0.5);
    const Image& ring = *level.Hud().FindChild("DefusePanel")->FindChild("Progress")->GetComponent<Image>();
    const float filled = ring.fillAmount;
    // The ring must already have moved, or the comparison during the pause would also hold for one
    // that never fills.
    ASSERT_GT(filled, 0.0f);
    const std::string clock = level.Menu().time->text;

    level.Click("Pause");
    EXPECT_EQ(level.world.TimeScale(), 0.0f);
    EXPECT_TRUE(level.Menu().pausePanel->ActiveSelf());
    // Frames still run during the pause, but at time scale 0 they must add nothing to the clock or
    // the ring. Hence the exact comparison of the fill.
    level.Seconds(3.0);
    EXPECT_EQ(level.Menu().time->text, clock);
    EXPECT_EQ(ring.fillAmount, filled);

    level.Click("Resume");
    EXPECT_EQ(level.world.TimeScale(), 1.0f);
    EXPECT_FALSE(level.Menu().pausePanel->ActiveSelf());
    level.Seconds(1.0);
    EXPECT_NE(level.Menu().time->text, clock);
    EXPECT_GT(ring.fillAmount, filled);
}

TEST(GameMenuHud, RestartReloadsTheLevelAndHomeLoadsTheMenusEachWithOneInterstitial)
{
    struct Case {
        const char* button;
        int scene;
    };
    // Both buttons are pressed from the pause panel, where the time scale is 0. It has to be back
    // at 1 right after the click, before another frame runs; the new scene is looked for one frame
    // later.
    for (const Case& c : {Case{"Restart", kMissionLevel}, Case{"Home", kMenuScene}}) {
        HudLevel level(3);
        level.Frames(1);
        level.Click("Pause");
        level.Click(c.button);
        EXPECT_EQ(level.world.TimeScale(), 1.0f) << c.button;
        EXPECT_EQ(level.ads.asks, 1) << c.button;
        level.Frames(1);
        EXPECT_EQ(level.world.SceneIndex(), c.scene) << c.button;
        GameObject* hud = level.world.Find("_GameMenu");
        EXPECT_EQ(hud != nullptr, c.scene == kMissionLevel) << c.button;
        // The new level's player is not the one that was leaving.
        if (hud) {
            EXPECT_FALSE(level.Player().restarting);
        }
    }
}

TEST(GameMenuHud, AutoFireButtonTogglesTheSettingAndTheIndicator)
{
    struct Case {
        const char* setting;
        const char* startIndicator;
        const char* after;
        const char* afterIndicator;
    };
    const Case cases[] = {
        {"On", "AFOn", "Off", "AFOff"}, {"Off", "AFOff", "On", "AFOn"}, {"Odd", "AFOn", "Odd", "AFOn"}};
    for (const Case& c : cases) {
        HudLevel level(1, [&](MemoryPreferences& p) { p.SetString("AutoFire", c.setting); });
        // No frame has run yet: the indicator must be right as soon as the level is loaded, and
        // again directly after the click.
        EXPECT_EQ(level.Indicator(), c.startIndicator) << c.setting;
        level.Click("AutoFire");
        EXPECT_EQ(level.prefs.GetString("AutoFire", ""), c.after) << c.setting;
        EXPECT_EQ(level.Indicator(), c.afterIndicator) << c.setting;
    }
}

TEST(GameMenuHud, InjectionRefillsHealthWithAShotAndOtherwiseDoesNothing)
{
    struct Case {
        float hitPoints;
        int shots;
        float hitPointsAfter;
        int shotsAfter;
    };
    // At 40 points, one of two shots is used and health goes to 100; without a shot health stays
    // at 40; at full health no shot is spent.
    const Case cases[] = {{40.0f, 2, 100.0f, 1}, {40.0f, 0, 40.0f, 0}, {100.0f, 3, 100.0f, 3}};
    for (const Case& c : cases) {
        HudLevel level(1, [&](MemoryPreferences& p) { p.SetInt("Adrenaline", c.shots); });
        level.Frames(1);
        // Assumes a start at 100 points: 60 damage leaves 40, and the last case deals 0.
        level.Player().ApplyDamage(100.0f - c.hitPoints);
        level.Click("Injection");
        EXPECT_EQ(level.Player().hitPoints, c.hitPointsAfter) << c.hitPoints << " " << c.shots;
        // The default of -1 keeps a missing entry from passing for a stored 0.
        EXPECT_EQ(level.prefs.GetInt("Adrenaline", -1), c.shotsAfter);
        level.Frames(1);
        EXPECT_EQ(level.Menu().healthText->text,
                  "<size=30>" + std::to_string(static_cast<int>(c.hitPointsAfter)) + "</size> / 100");
        EXPECT_EQ(level.Menu().injections->text, std::to_string(c.shotsAfter));
    }
}

TEST(GameMenuHud, ShowsHealthAndAmmunitionInItsOwnStyle)
{
    HudLevel level(1);
    level.Frames(1);
    level.Player().ApplyDamage(43.0f);
    level.Frames(1);
    EXPECT_EQ(level.Menu().healthText->text, "<size=30>57</size> / 100");
    // 43 damage from 100 leaves 57, shown as text and as 0.57 of the bar.
    EXPECT_FLOAT_EQ(level.Menu().healthBar->fillAmount, 0.57f);
    const WeaponSlot& weapon = *level.Roster().Current();
    EXPECT_EQ(level.Menu().cBullets->text, std::to_string(weapon.bulletsLeft));
    EXPECT_EQ(level.Menu().rBullets->text, "/ " + std::to_string(weapon.reserveAmmo));
}

// The HUD reads the hit points, not the kit's label: health set without a label rewrite shows too.
TEST(GameMenuHud, HealthFollowsTheHitPointsInWholePoints)
{
    HudLevel level(1);
    level.Frames(1);
    // The fraction is cut off, not rounded: 20.75 shows as 20 and not 21. The bar uses the whole
    // points too, so it fills 0.2 and not 0.2075.
    level.Player().hitPoints = 20.75f;
    level.Frames(1);
    EXPECT_EQ(level.Menu().healthText->text, "<size=30>20</size> / 100");
    EXPECT_FLOAT_EQ(level.Menu().healthBar->fillAmount, 0.2f);
}

TEST(GameMenuHud, PadRestrictionsAndSniperRiflesFollowTheMissionType)
{
    struct Case {
        int mission;
        // Child indices within the pad panel. Every child not listed here must be active.
        std::set<std::size_t> hidden;
        bool snipersOwned;
    };
    const Case cases[] = {
        {8, {0, 1, 4, 6}, true}, {20, {0, 1}, false}, {23, {0, 1}, false}, {1, {}, false}, {60, {}, false}};
    for (const Case& c : cases) {
        // Every weapon is unlocked in the profile, so a rifle missing from slot 6 or 10 was
        // withheld by the mission. Slot 5 must stay owned in each case, which shows that only some
        // weapons are affected.
        HudLevel level(c.mission, UnlockAll);
        level.Frames(1);
        GameObject& pad = level.Pad();
        for (std::size_t i = 0; i < pad.ChildCount(); ++i)
            EXPECT_EQ(pad.Child(i)->ActiveSelf(), !c.hidden.contains(i)) << c.mission << " child " << i;
        EXPECT_EQ(level.Roster().Slot(6)->owned, c.snipersOwned) << c.mission;
        EXPECT_EQ(level.Roster().Slot(10)->owned, c.snipersOwned) << c.mission;
        EXPECT_TRUE(level.Roster().Slot(5)->owned);
        // A hidden control reads nothing, whatever the finger does.
        level.touch.Hold("Select Next Weapon");
        level.Frames(1);
        // Child 0 is the control for this button, so the hold counts only where index 0 is not
        // hidden.
        EXPECT_EQ(level.touch.GetButton("Select Next Weapon"), !c.hidden.contains(0)) << c.mission;
    }
}

TEST(GameMenuHud, TheGrenadeCountIsWrittenBackEveryFrameAndDimsAtZero)
{
    HudLevel level(1, [](MemoryPreferences& p) { p.SetInt("Grenade", 1); });
    level.Frames(1);
    // The picture that dims is on the parent of the count label.
    const Image& picture = *level.Menu().grenades->Object().Parent()->GetComponent<Image>();
    EXPECT_EQ(level.Menu().grenades->text, "1");
    EXPECT_EQ(picture.color.a, 1.0f);

    level.touch.Hold("Throw Grenade");
    // A single frame carries the throw all the way: the count drops to 0 in the preferences and on
    // the label, and the picture goes to half opacity.
    level.Frames(1);
    EXPECT_EQ(level.prefs.GetInt("Grenade", -1), 0);
    EXPECT_EQ(level.Menu().grenades->text, "0");
    EXPECT_EQ(picture.color.a, 0.5f);

    // The roster leads and the preferences follow, so the 2 set here must replace the stored 0.
    level.Roster().Slot(kGrenadeWeapon)->reserveAmmo = 2;  // a bonus claimed on the result screen
    level.Frames(1);
    EXPECT_EQ(level.prefs.GetInt("Grenade", -1), 2);
    EXPECT_EQ(picture.color.a, 1.0f);
}

TEST(GameMenuHud, TheSniperLeavesTheScopeToReloadAndComesBackByItself)
{
    // Mission 8 leaves the sniper rifles in the roster, and unlocking comes with equipping, so the
    // level starts with rifle 6 in hand.
    HudLevel level(8, [](MemoryPreferences& p) {
        UnlockAll(p);
        p.SetInt("WeaponId", 6);
    });
    level.Frames(1);
    GameMenu& menu = level.Menu();
    // The second child of a weapon's object is its model, which is hidden while the scope is up.
    GameObject& model = *level.Roster().Current()->Object().Child(1);
    level.touch.Hold("Zoom");
    level.Frames(1);
    level.touch.Release("Zoom");
    EXPECT_TRUE(menu.scope->ActiveSelf());
    EXPECT_FALSE(model.ActiveSelf());

    // An empty magazine starts the forced reload. Within one frame the scope closes, the model
    // returns, the Zoom button is disabled and the reload input is held.
    level.Roster().Current()->bulletsLeft = 0;
    level.Frames(1);
    EXPECT_FALSE(menu.scope->ActiveSelf());
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_FALSE(level.touch.IsButtonEnabled("Zoom"));
    EXPECT_TRUE(level.Player().Object().GetComponent<ShooterInput>()->reload);

    // Long enough for the reload to finish. Each of those changes must then be undone without any
    // input, and the magazine must hold rounds again.
    level.Seconds(3.3);
    EXPECT_TRUE(menu.scope->ActiveSelf());
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_TRUE(level.Player().zoomed);
    EXPECT_FALSE(level.Player().Object().GetComponent<ShooterInput>()->reload);
    EXPECT_GT(level.Roster().Current()->bulletsLeft, 0);
    EXPECT_TRUE(level.touch.IsButtonEnabled("Zoom"));
}

TEST(GameMenuHud, ThePadsLeftTriggerTakesTheSniperIntoTheScopeAndOutAsTheZoomButtonDoes)
{
    HudLevel level(8, [](MemoryPreferences& p) {
        UnlockAll(p);
        p.SetInt("WeaponId", 6);
    });
    level.Frames(1);
    level.touch.SetAxis("Xbox L Trigger", 0.8f);
    level.Frames(3);
    EXPECT_TRUE(level.Menu().scope->ActiveSelf()) << "once a pull, not every frame held";
    // A frame at rest ends the first pull, so the next 0.8 counts as a new one and closes the
    // scope.
    level.touch.SetAxis("Xbox L Trigger", 0.0f);
    level.Frames(1);
    level.touch.SetAxis("Xbox L Trigger", 0.8f);
    level.Frames(1);
    EXPECT_FALSE(level.Menu().scope->ActiveSelf());
}

TEST(GameMenuHud, AGunSwitchedToDuringTheSniperReloadKeepsItsModelAndNoScope)
{
    HudLevel level(8, [](MemoryPreferences& p) {
        UnlockAll(p);
        p.SetInt("WeaponId", 6);
    });
    level.Frames(1);
    level.touch.Hold("Zoom");
    level.Frames(1);
    level.touch.Release("Zoom");
    level.Roster().Current()->bulletsLeft = 0;
    level.Frames(1);
    ASSERT_FALSE(level.Menu().scope->ActiveSelf());

    ASSERT_TRUE(level.Roster().Select(3));
    // The same 3.3 s that brings the rifle back to its scope when it stays in hand. Here weapon 3
    // is held by then, so the pending return must not hide its model, zoom the player or leave the
    // reload input held.
    level.Seconds(3.3);
    EXPECT_FALSE(level.Menu().scope->ActiveSelf());
    EXPECT_FALSE(level.Player().zoomed);
    EXPECT_TRUE(level.Roster().Current()->Object().Child(1)->ActiveSelf());
    EXPECT_FALSE(level.Player().Object().GetComponent<ShooterInput>()->reload);
}

TEST(GameMenuHud, ARosterWithoutTheRifleInHandLeavesTheScopeAlone)
{
    HudLevel level(8, [](MemoryPreferences& p) {
        UnlockAll(p);
        p.SetInt("WeaponId", 10);
    });
    level.Frames(1);
    level.Roster().weapons.resize(10);  // no slot for weapon 10
    level.touch.Hold("Zoom");
    // The equipped id no longer has a slot to read ammunition from, so the forced reload must not
    // start: the scope opens and stays, and Zoom remains enabled.
    level.Frames(2);
    EXPECT_TRUE(level.Menu().scope->ActiveSelf());
    EXPECT_TRUE(level.touch.IsButtonEnabled("Zoom"));
}

TEST(GameMenuHud, AutoFireFiresOnlyWhileTheWeaponsRayIsOnAnEnemy)
{
    struct Case {
        const char* setting;
        int weapon;
        bool fires;
    };
    // The last case has the setting on but holds rifle 6, which never fires by itself and shows
    // the indicator as off.
    const Case cases[] = {{"On", 3, true}, {"Off", 3, false}, {"On", 6, false}};
    for (const Case& c : cases) {
        HudLevel level(8, [&](MemoryPreferences& p) {
            UnlockAll(p);
            p.SetString("AutoFire", c.setting);
            p.SetInt("WeaponId", c.weapon);
        });
        level.Frames(1);
        const WeaponSlot& weapon = *level.Roster().Current();
        // A copy of the count at the start; weapon is a reference, so its bulletsLeft keeps
        // following the game.
        const int full = weapon.bulletsLeft;
        // Ten frames with no soldier placed in the line of fire must cost no round, so any drop
        // later on comes from the soldier.
        level.Frames(10);
        EXPECT_FALSE(level.Menu().autoFire) << c.setting << " " << c.weapon;
        EXPECT_EQ(weapon.bulletsLeft, full);

        level.SoldierAhead(1);
        level.Frames(2);
        EXPECT_EQ(level.Menu().autoFire, c.fires) << c.setting << " " << c.weapon;
        EXPECT_EQ(weapon.bulletsLeft < full, c.fires) << c.setting << " " << c.weapon;
        // The condition is the whole part before the question mark: rifle 6 or the setting Off
        // gives AFOff. The std::string makes this a comparison of text and not of pointers.
        EXPECT_EQ(level.Indicator(), c.weapon == 6 || std::string(c.setting) == "Off" ? "AFOff" : "AFOn");
    }
}

TEST(GameMenuHud, TheStartSoundPlaysAfterOneAndAHalfSeconds)
{
    HudLevel level(1);
    const SoundSource& start = *level.world.Find("_Start")->GetComponent<SoundSource>();
    // 1.4 s is 84 frames and the 0.2 s below adds 12, which puts the checks on either side of
    // frame 90, the 1.5 s mark.
    level.Seconds(1.4);
    EXPECT_EQ(start.PlayCount(), 0);
    level.Seconds(0.2);
    EXPECT_EQ(start.PlayCount(), 1);
}

TEST(GameMenuHud, LeavingTheLevelLeavesNoSessionPointerIntoIt)
{
    HudLevel level(3);
    level.Frames(1);
    // Seen set first, so the null at the end means that it was cleared and not that it was never
    // filled. The session outlives the scene, and a pointer left in it would refer to an object
    // that is gone.
    EXPECT_NE(level.session.missionManager.headshotImage, nullptr);
    level.Click("Pause");
    level.Click("Home");
    level.Frames(1);
    ASSERT_EQ(level.world.SceneIndex(), kMenuScene);
    EXPECT_EQ(level.session.missionManager.headshotImage, nullptr);
}

}  // namespace
}  // namespace sl::test
