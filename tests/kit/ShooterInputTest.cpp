/*
 * Checks how raw controls become look, movement and fire in KitInput, and how the weapon roster
 * acts on them: cadence, reloading, switching and empty clicks. KitScene joins a player, the input
 * reader, a roster of small uniform guns and a stub HUD, and the tests set preferences, axes and
 * HUD answers, step frames, then read the input fields, slots and events. Preferences, controls
 * and HUD flags can change between frames. A last group replaces the uniform guns with the real
 * weapon rows, and TouchPad gets a world of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "kit/KitInput.h"
#include "kit/KitWeapons.h"
#include "kit/TouchControls.h"
#include "kit/TouchPad.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "player/WeaponTable.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

constexpr float kFrame = kFrameTime;

// Stands in for the HUD's two answers. onTarget lets auto-fire shoot and scopeShowing holds back
// one rifle's automatic reload; both start false, so a test that ignores them gets neither effect.
struct StubHud : ShooterHud {
    bool onTarget = false;
    bool scopeShowing = false;
    bool AutoFireOnTarget() const override { return onTarget; }
    bool ScopeShowing() const override { return scopeShowing; }
};

// A player with the input reader and a roster of loaded guns, and a HUD stub under the
// name the kit looks for.
struct KitScene {
    // Declared before world, which holds pointers to prefs and touch and must be destroyed first.
    MemoryPreferences prefs;
    TouchControls touch;
    Engine world;
    ShooterPlayer* player = nullptr;
    KitInput* input = nullptr;
    KitWeapons* roster = nullptr;
    StubHud* hud = nullptr;

    // AutoFire is left unset here, unlike the trigger and the ammunition, so a test that wants
    // only the trigger to count sets it to "Off" itself.
    explicit KitScene(int weapon = 3)
    {
        world.GetServices().prefs = &prefs;
        world.GetServices().input = &touch;
        world.AddFramePoller([this] { touch.BeginFrame(); });
        world.Build([&](World& w) {
            hud = &w.CreateRoot(ShooterHud::kObjectName).AddComponent<StubHud>();
            GameObject& body = w.CreateRoot("Player");
            player = &body.AddComponent<ShooterPlayer>();
            input = &body.AddComponent<KitInput>();
            GameObject& weapons = body.CreateChild("Weapons");
            roster = &weapons.AddComponent<KitWeapons>();
            roster->player = player;
            roster->firstWeapon = weapon;
            // Pushed in number order, since the index is the weapon number. Each gun is owned and
            // has 5 rounds, 20 in reserve and a 1 s reload, so the expected counts don't depend on
            // the weapon table; only the scoped flag varies with the number.
            for (int n = 0; n < kRosterSize; ++n) {
                auto& slot = weapons.CreateChild("Weapon" + std::to_string(n)).AddComponent<WeaponSlot>();
                slot.owned = true;
                slot.ballistics.magazineSize = 5;
                slot.ballistics.scoped = IsSniperRifle(n);
                slot.bulletsLeft = 5;
                slot.reserveAmmo = 20;
                slot.ballistics.reloadTime = 1.0f;
                roster->weapons.push_back(&slot);
            }
        });
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Dereferences the current slot without a check, so the tests step a frame first.
    WeaponSlot& Weapon() const { return *roster->Current(); }
};

TEST(ShooterInput, LookIsScaledBySensitivityReadEveryFrame)
{
    KitScene scene;
    scene.touch.SetAxis("Mouse X", 2.0f);
    scene.touch.SetAxis("Mouse Y", -1.0f);
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.input->look.x, 2.0f);  // "Sensitivity" defaults to 1

    // Changed after a frame has already run: a sensitivity read once at the start would still give
    // 2 and not 2 * 1.5 = 3.
    scene.prefs.SetFloat("Sensitivity", 1.5f);
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.input->look.x, 3.0f);
    EXPECT_FLOAT_EQ(scene.input->look.y, -1.5f);
}

TEST(ShooterInput, JoystickLookIsSquaredWithItsSignAndHasADeadZone)
{
    struct Case {
        float axis;
        float look;
    };
    // At a steady 60 frames a second the frame-time factor is 1.
    const Case cases[] = {{0.5f, 0.25f}, {-0.5f, -0.25f}, {1.0f, 1.0f}, {0.05f, 0.0f}, {-0.09f, 0.0f}};
    for (const Case& c : cases) {
        KitScene scene;
        scene.prefs.SetFloat("Sensitivity", 2.0f);
        scene.touch.SetAxis("Joystick Look X", c.axis);
        scene.Frames(1);
        EXPECT_NEAR(scene.input->look.x, 2.0f * c.look, 1e-4f) << c.axis;
    }
}

TEST(ShooterInput, TheTriggerAlwaysFiresAndAutoFireAlsoFiresNonSniperWeaponsOnTarget)
{
    struct Case {
        int weapon;
        const char* setting;
        bool fireHeld;
        bool onTarget;
        bool fires;
    };
    // Weapons 6 and 10 are the sniper rifles: on target with auto-fire on, 6 stays silent, while
    // the held button still fires 10. The "Other" row shows that an unknown setting doesn't block
    // the trigger.
    const Case cases[] = {
        {3, "On", true, false, true},  // the button fires off target too: auto-fire only adds
        {3, "On", false, true, true},  {3, "Off", true, false, true}, {3, "Off", false, true, false},
        {6, "On", false, true, false}, {10, "On", true, false, true}, {1, "Other", true, true, true},
    };
    for (const Case& c : cases) {
        KitScene scene(c.weapon);
        scene.prefs.SetString("AutoFire", c.setting);
        scene.hud->onTarget = c.onTarget;
        if (c.fireHeld) scene.touch.Hold("Fire");
        scene.Frames(1);
        // fireHold is the input's decision and the magazine shows that the roster acted on it in
        // the same frame: one shot takes 5 rounds to 4.
        EXPECT_EQ(scene.input->fireHold, c.fires) << c.weapon << " " << c.setting;
        EXPECT_EQ(scene.Weapon().bulletsLeft, c.fires ? 4 : 5) << c.weapon << " " << c.setting;
    }
}

TEST(ShooterInput, NothingIsReadWhileTheLevelRestarts)
{
    KitScene scene;
    scene.prefs.SetString("AutoFire", "Off");
    // Set before the first frame, so no input gets through ahead of the flag. The move and look
    // fields must read zero although the axes are held.
    scene.player->restarting = true;
    scene.touch.Hold("Fire");
    scene.touch.SetAxis("Mouse X", 1.0f);
    scene.touch.SetAxis("Joystick Move Y", 1.0f);
    scene.Frames(2);
    EXPECT_FALSE(scene.input->fireHold);
    EXPECT_FLOAT_EQ(scene.input->look.x, 0.0f);
    EXPECT_FLOAT_EQ(scene.input->move.y, 0.0f);
    EXPECT_EQ(scene.Weapon().bulletsLeft, 5);
}

TEST(WeaponRoster, AHeldTriggerFiresAtTheWeaponsIntervalAndNotWhileTheGameIsPaused)
{
    KitScene scene(3);
    scene.prefs.SetString("AutoFire", "Off");  // the trigger by hand
    scene.Frames(1);
    // The interval and magazine are changed on the live slot, before Fire is held, so the first
    // shot already follows them.
    WeaponSlot& gun = scene.Weapon();
    gun.ballistics.automatic = true;
    // 0.105 s is 6.3 frames, and a shot can only fall on a whole frame, hence every seventh.
    gun.ballistics.fireInterval = 0.105f;  // off the frame grid: a shot every 7 frames
    gun.ballistics.magazineSize = 100;
    gun.bulletsLeft = 100;
    int shots = 0;
    scene.roster->onShot.Bind([&shots](Vec3) { ++shots; });

    scene.touch.Hold("Fire");
    scene.Frames(60);
    // The shots fall on frames 1, 8, 15, 22, 29, 36, 43, 50 and 57; the next is due on frame 64.
    EXPECT_EQ(shots, 9) << "frames 1, 8, ... 57 of the hold";
    // A time scale of 0 is the pause. The trigger stays held for two seconds of frames, so any
    // shot here would come from a timer that ignores the scale.
    scene.world.SetTimeScale(0.0f);
    scene.Frames(120);
    EXPECT_EQ(shots, 9) << "a paused game fires nothing";
    scene.world.SetTimeScale(1.0f);
    // These are frames 61 to 67 of unpaused time, which hold just the shot due on 64. The pause
    // neither used up the interval nor saved up shots.
    scene.Frames(7);
    EXPECT_EQ(shots, 10);
    scene.touch.Release("Fire");
    scene.Frames(60);
    EXPECT_EQ(shots, 10);
    EXPECT_EQ(gun.bulletsLeft, 90);
}

TEST(WeaponRoster, AnEmptyMagazineReloadsByItselfExceptTheAwpWhileTheScopeShows)
{
    struct Case {
        int weapon;
        bool scopeShowing;
        bool reloads;
    };
    // Only weapon 10 waits while the scope shows. Weapon 6 is a scoped rifle too and still
    // reloads, so the rule hangs on the weapon and not on its scoped flag.
    const Case cases[] = {{10, true, false}, {10, false, true}, {6, true, true}, {3, true, true}};
    for (const Case& c : cases) {
        KitScene scene(c.weapon);
        scene.hud->scopeShowing = c.scopeShowing;
        scene.Frames(1);
        scene.Weapon().bulletsLeft = 0;
        // 70 frames are about 1.17 s. A reload that began moves five rounds, leaving 15 of the 20
        // in reserve; one held back leaves both counts as they were.
        scene.Frames(70);  // past the 1 s reload
        EXPECT_EQ(scene.Weapon().bulletsLeft, c.reloads ? 5 : 0) << c.weapon;
        EXPECT_EQ(scene.Weapon().reserveAmmo, c.reloads ? 15 : 20) << c.weapon;
    }
}

TEST(WeaponRoster, TheHudsReloadFlagReloadsTheAwpWhileTheScopeShows)
{
    KitScene scene(10);
    scene.hud->scopeShowing = true;
    scene.Frames(1);
    scene.Weapon().bulletsLeft = 0;
    // Ten frames with the scope up show that the automatic reload is held back before the flag is
    // raised.
    scene.Frames(10);
    EXPECT_EQ(scene.Weapon().bulletsLeft, 0);
    // Written straight into the input component, bypassing the touch controls, to show that an
    // explicit request overrides the hold.
    scene.input->reload = true;
    scene.Frames(70);
    EXPECT_EQ(scene.Weapon().bulletsLeft, 5);
    EXPECT_EQ(scene.player->ammoLabel, "Ammo : 5 / 15");
}

TEST(WeaponRoster, TheSwitchCycleSkipsWeaponsNotOwned)
{
    KitScene scene(5);
    // With 6 and 10 taken away, the cycle has a gap on either side of 7 to 9: forward from 5 lands
    // on 7, and forward from 9 on 11.
    for (int rifle : {6, 10}) scene.roster->Slot(rifle)->owned = false;
    scene.Frames(1);
    scene.touch.Hold("Select Next Weapon");
    scene.Frames(1);
    EXPECT_EQ(scene.roster->currentWeapon, 7);
    scene.touch.Release("Select Next Weapon");
    scene.roster->Select(9);
    scene.roster->SelectNext(1);
    EXPECT_EQ(scene.roster->currentWeapon, 11);
    // Backwards the gap is skipped as well: 11 to 9, then 9 to 8.
    scene.roster->SelectNext(-1);
    scene.roster->SelectNext(-1);
    EXPECT_EQ(scene.roster->currentWeapon, 8);
    // Selecting a weapon that isn't owned reports false and changes nothing, so 8 is still the
    // active object afterwards.
    EXPECT_FALSE(scene.roster->Select(6));
    EXPECT_TRUE(scene.roster->Slot(8)->Object().ActiveSelf());
    EXPECT_FALSE(scene.roster->Slot(11)->Object().ActiveSelf());
}

TEST(TouchPad, AControlHiddenBeforeTheFirstFrameReadsNothingAndShownOnesReadAgain)
{
    MemoryPreferences prefs;
    TouchControls touch;
    // TouchControls outlives a level, so a disabled button carries over; the pad has to enable the
    // controls it shows.
    touch.SetButtonEnabled("Fire", false);  // left so by an earlier level
    Engine world;
    world.GetServices().prefs = &prefs;
    world.GetServices().input = &touch;
    world.AddFramePoller([&touch] { touch.BeginFrame(); });
    world.Build([&](World& w) {
        GameObject& pad = w.CreateRoot("PadPanel");
        pad.AddComponent<TouchPad>();
        pad.CreateChild("Fire").AddComponent<TouchPadControl>().names = {"Fire"};
        pad.CreateChild("Joystick Move").AddComponent<TouchPadControl>().names = {"Joystick Move X", "Joystick Move Y"};
        // Hidden while the world is being built, before any frame has run, so the pad can't rely
        // on seeing the control go from shown to hidden.
        pad.Child(1)->SetActive(false);
    });
    touch.Hold("Fire");
    touch.SetAxis("Joystick Move X", 0.7f);
    // The values are set before the frames and read after two of them, once the pad has matched
    // the controls to what is active.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(touch.GetButton("Fire"));
    EXPECT_FLOAT_EQ(touch.GetAxis("Joystick Move X"), 0.0f);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST(WeaponRoster, EachWeaponFiresAsItsRowSaysWhileTheTriggerIsHeld)
{
    struct Case {
        int weapon;
        // Or -1, when the count is worked out from the row's fire interval and magazine.
        int shotsInASecond;  // with the trigger held down the whole second
    };
    // Semi-automatics once a press; automatics at their cadence, a magazine at most.
    const Case cases[] = {{1, 1}, {2, 1}, {6, 1}, {3, -1}, {4, -1}};
    for (const Case& c : cases) {
        KitScene scene(c.weapon);
        scene.prefs.SetString("AutoFire", "Off");
        // Fetched by number and given its row before the first frame, because the trigger is
        // already held when that frame runs.
        WeaponSlot& slot = *scene.roster->Slot(c.weapon);
        slot.ballistics = WeaponBallistics(c.weapon);
        slot.bulletsLeft = slot.ballistics.magazineSize;
        scene.touch.Hold("Fire");
        scene.Frames(60);
        // Shots are counted as missing rounds, which holds as long as no reload finishes within
        // the second.
        const int fired = slot.ballistics.magazineSize - slot.bulletsLeft;
        const int expected = c.shotsInASecond > 0 ? c.shotsInASecond
                                                  : std::min(slot.ballistics.magazineSize,
                                                             static_cast<int>(1.0f / slot.ballistics.fireInterval));
        // One shot of tolerance covers the shot on the first frame and intervals rounded up to
        // whole frames. At 0.105 s, for example, 1 / 0.105 is cut to 9.
        EXPECT_NEAR(fired, expected, 1) << c.weapon;
    }
}

TEST(WeaponRoster, RaisesAReloadAsOneBeginsAndAnEmptyClickOnceAPull)
{
    struct Case {
        const char* name;
        int magazine;
        int reserve;
        bool askReload;
        int pulls;  // presses of the trigger, each held a few frames
        // How often onReload is raised as a reload begins, not as it ends.
        int reloads;
        int empties;
    };
    const Case cases[] = {
        {"a dry magazine reloads by itself", 0, 20, false, 0, 1, 0}, {"asked with rounds spent", 2, 20, true, 0, 1, 0},
        {"asked with a full magazine", 5, 20, true, 0, 0, 0},        {"pulled while it reloads", 0, 20, false, 2, 1, 0},
        {"pulled with nothing left", 0, 0, false, 2, 0, 2},          {"pulled with rounds in", 5, 0, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        KitScene scene(1);
        scene.prefs.SetString("AutoFire", "Off");
        // Run with the magazine still full, so that setting it to 0 afterwards starts the reload
        // while the counters are already bound.
        scene.Frames(1);
        WeaponSlot& slot = scene.Weapon();
        slot.bulletsLeft = c.magazine;
        slot.reserveAmmo = c.reserve;
        int reloads = 0;
        int empties = 0;
        scene.roster->onReload.Bind([&reloads] { ++reloads; });
        scene.roster->onEmpty.Bind([&empties] { ++empties; });
        // Raised for a single frame and then cleared, so one request can't start a second reload.
        scene.input->reload = c.askReload;
        scene.Frames(1);
        scene.input->reload = false;
        // Two pulls take 12 frames, 0.2 s, well inside the 1 s reload. A dry magazine is thus
        // still reloading when pulled and must not click, whereas with no reserve each pull clicks
        // once, not once for each of its four frames.
        for (int pull = 0; pull < c.pulls; ++pull) {
            scene.touch.Hold("Fire");
            scene.Frames(4);
            scene.touch.Release("Fire");
            scene.Frames(2);
        }
        EXPECT_EQ(reloads, c.reloads) << c.name;
        EXPECT_EQ(empties, c.empties) << c.name;
    }
}

}  // namespace
}  // namespace sl::test
