/*
 * Fires the kit's weapons on a small range and checks recoil, reloading, aiming down sights and
 * hit marks. A Range builds an Engine with player, input, roster, camera and perhaps a soldier,
 * and the tests drive it by holding named controls or axes on TouchControls and stepping whole
 * frames. What happened is then read from the pitch of the weapons object, the ammunition in the
 * slots, the roster's state and its events. A control stays held until released and takes effect
 * as frames run, so the order of Hold, Frames and Release decides what is measured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "kit/BodyPart.h"
#include "kit/KitInput.h"
#include "kit/KitWeapons.h"
#include "kit/SoldierBody.h"
#include "kit/TouchControls.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/ShooterKit.h"
#include "player/WeaponTable.h"
#include "platform/World.h"
#include "tests/support/MemoryPreferences.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

constexpr float kFrame = kFrameTime;
// Height of the weapons object above the player's root; AimAt works out its angle from the same
// value, so the two must change together.
constexpr float kEyes = 1.6f;

// A firing range: the player with the kit's input and roster carrying every weapon as its
// row has it, the eye on the weapons, and maybe one soldier standing straight ahead.
struct Range {
    // prefs and touch are declared before world because the engine keeps pointers to both: members
    // are destroyed in reverse order, so they outlive it.
    MemoryPreferences prefs;
    TouchControls touch;
    Engine world;
    ShooterPlayer* player = nullptr;
    KitInput* input = nullptr;
    KitWeapons* roster = nullptr;
    Camera* camera = nullptr;
    EnemySoldier* soldier = nullptr;

    // The soldier is left out unless a distance is given. A million hit points keep him standing
    // through a whole burst, so that hits don't turn into kills unless a test asks for it.
    explicit Range(int weapon, std::optional<float> soldierAhead = {}, float soldierHitPoints = 1e6f)
    {
        // With auto-fire off, a shot can only come from the Fire control the test holds.
        prefs.SetString("AutoFire", "Off");
        world.GetServices().prefs = &prefs;
        world.GetServices().input = &touch;
        // The lambda captures this and the services hold the addresses of members, so a Range has
        // to stay where it was built and must not be copied or moved.
        world.AddFramePoller([this] { touch.BeginFrame(); });
        world.Build([&](World& w) {
            GameObject& body = w.CreateRoot("Player");
            body.layer = kPlayerLayer;
            player = &body.AddComponent<ShooterPlayer>();
            input = &body.AddComponent<KitInput>();
            GameObject& weapons = body.CreateChild("Weapons");
            weapons.transform.SetLocalPosition({0.0f, kEyes, 0.0f});
            roster = &weapons.AddComponent<KitWeapons>();
            roster->player = player;
            roster->firstWeapon = weapon;
            // A weapon's number is its index in the roster, so the slots are pushed in the order
            // 0, 1, 2 and so on, including the ones a test doesn't use.
            for (int n = 0; n < kRosterSize; ++n) {
                auto& slot = weapons.CreateChild("Weapon" + std::to_string(n)).AddComponent<WeaponSlot>();
                slot.owned = true;
                slot.ballistics = WeaponBallistics(n);
                slot.bulletsLeft = slot.ballistics.magazineSize;
                slot.reserveAmmo = slot.ballistics.reserve;
                roster->weapons.push_back(&slot);
            }
            // The camera hangs under the weapons object, so pitching the weapons pitches the view
            // with them.
            camera = &weapons.CreateChild("Camera").AddComponent<Camera>();
            if (soldierAhead) AddSoldier(w, *soldierAhead, soldierHitPoints);
        });
    }

    // Builds the soldier from the kSoldierBody table, one box collider and one BodyPart for each
    // zone. The parts themselves stay at the soldier's origin and only the box centres are offset,
    // so zone heights count from his root. The soldier pointer is set before the loop because each
    // part takes it.
    void AddSoldier(World& w, float ahead, float hitPoints)
    {
        GameObject& root = w.CreateRoot("Soldier");
        root.transform.SetLocalPosition({0.0f, 0.0f, ahead});
        soldier = &root.AddComponent<EnemySoldier>();
        soldier->hitPoints = hitPoints;
        GameObject& body = root.CreateChild("Body");
        for (const BodyZone& zone : kSoldierBody) {
            GameObject& part = body.CreateChild(zone.name);
            part.layer = kEnemyLayer;
            auto& box = part.AddComponent<BoxCollider>();
            box.center = zone.center;
            box.size = zone.size;
            auto& hitBox = part.AddComponent<BodyPart>();
            hitBox.soldier = soldier;
            hitBox.zone = zone.zone;
            hitBox.damageMultiplier = zone.damageMultiplier;
        }
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Pitch in degrees, where a larger value looks further down. A recoil kick therefore lowers
    // it, which is why the tests compute the climb as aim minus Pitch().
    float Pitch() const { return roster->Object().transform.LocalEulerAngles().x; }
    void SetPitch(float degrees) { roster->Object().transform.SetLocalEulerAngles({degrees, 0.0f, 0.0f}); }
    // Turns the weapons to look at this height on the soldier.
    void AimAt(float height)
    {
        // Needs a Range built with a soldier. At 10 m a height of 1.15 gives atan2(0.45, 10),
        // about 2.6 degrees down, and a height of 2.6 gives about 5.7 degrees up.
        const float ahead = soldier->Object().Position().z;
        SetPitch(std::atan2(kEyes - height, ahead) * kRadToDeg);
    }
    // Dereferences the current slot unchecked; the tests here step a frame before they call it and
    // use Slot(n) when they need a weapon earlier.
    WeaponSlot& Weapon() const { return *roster->Current(); }
};

TEST(Recoil, EachShotKicksTheViewUpAndItSettlesBackToTheAimWithinHalfASecond)
{
    for (int weapon : {1, 2, 3, 4, 6}) {
        Range range(weapon);
        // One idle frame lets the roster take up its first weapon before the aim is noted.
        range.Frames(1);
        const float aim = range.Pitch();
        const float recoil = range.Weapon().ballistics.recoil;
        ASSERT_GT(recoil, 0.0f) << weapon;
        range.touch.Hold("Fire");
        // Held for exactly one frame, so one shot is fired, and the pitch is read before any
        // further frame could settle part of the kick.
        range.Frames(1);
        range.touch.Release("Fire");
        EXPECT_NEAR(aim - range.Pitch(), recoil, 1e-3f) << "weapon " << weapon << ": one shot, its row's kick";
        // Thirty frames are half a second. Less than a tenth of the kick may be left by then, and
        // the lower bound of 0 catches a recovery that overshoots the aim.
        range.Frames(30);
        EXPECT_LT(aim - range.Pitch(), recoil * 0.1f) << "weapon " << weapon << ": settled after half a second";
        EXPECT_GE(aim - range.Pitch(), 0.0f) << "weapon " << weapon << ": never below the aim";
    }
}

TEST(Recoil, AHeldBurstStaysNearTheAimAndThePlayersOwnPullDuringItCounts)
{
    Range range(3);
    range.Frames(1);
    const float aim = range.Pitch();
    range.touch.Hold("Fire");
    range.touch.SetAxis("Mouse Y", -0.05f);  // pulling down a little every frame of the second
    range.Frames(60);
    // Sixty frames of 0.05 at the default sensitivity pull the aim 3 degrees down. The expected
    // pitch is therefore aim + 3, and the settling must give back only the kicks and not this
    // pull.
    const float pulled = 60 * 0.05f;
    // Twelve kicks of the MP5 unsettled would stand 9 degrees high.
    EXPECT_LT(aim + pulled - range.Pitch(), 2.0f) << "the climb during the burst stays small";
    range.touch.Release("Fire");
    range.touch.SetAxis("Mouse Y", 0.0f);
    // With trigger and axis both at rest, 36 frames let the last kicks die away, so what remains
    // is the player's own movement.
    range.Frames(36);
    EXPECT_NEAR(range.Pitch(), aim + pulled, 0.1f) << "back where the player pulled the aim to";
}

TEST(Recoil, AViewTurnedFromElsewhereIsTheNewAim)
{
    Range range(2);
    range.Frames(1);
    range.touch.Hold("Fire");
    range.Frames(1);
    range.touch.Release("Fire");
    // Set one frame after the shot, while most of the kick is still to be recovered. If the recoil
    // went on settling towards the old aim, the pitch would drift away from 12 in the 40 frames
    // that follow.
    range.SetPitch(12.0f);  // as the script's look does
    range.Frames(40);
    EXPECT_NEAR(range.Pitch(), 12.0f, 1e-3f);
}

TEST(Reload, TheReloadInputRefillsAfterTheRowsTimeWithoutFiringMeanwhile)
{
    struct Case {
        const char* name;
        int magazineSpent;
        int reserve;  // -1: the row's
        bool reloads;
    };
    const Case cases[] = {
        {"rounds spent", 5, -1, true},
        {"a full magazine", 0, -1, false},
        {"nothing in reserve", 5, 0, false},
    };
    for (const Case& c : cases) {
        Range range(3);
        range.Frames(1);
        WeaponSlot& mp5 = range.Weapon();
        const Ballistics& b = mp5.ballistics;
        // The slot is changed directly instead of firing five shots, which leaves no recoil or
        // fire interval to wait out.
        mp5.bulletsLeft = b.magazineSize - c.magazineSpent;
        if (c.reserve >= 0) mp5.reserveAmmo = c.reserve;
        const int reserveBefore = mp5.reserveAmmo;
        int reloadSounds = 0;
        range.roster->onReload.Bind([&reloadSounds] { ++reloadSounds; });
        range.touch.Hold("Reload");
        range.Frames(1);
        range.touch.Release("Reload");
        EXPECT_EQ(range.roster->Reloading(), c.reloads) << c.name;
        EXPECT_EQ(reloadSounds, c.reloads ? 1 : 0) << c.name;
        // The rows that must not reload end here; the rest of the loop times a running reload.
        if (!c.reloads) continue;
        range.touch.Hold("Fire");
        // Whole frames the reload takes, rounded up to N. The frame of the request is already one
        // of them, so N - 2 more make N - 1, just short of the end; three more then reach N + 2,
        // past it.
        const int frames = static_cast<int>(std::ceil(b.reloadTime / kFrame));
        range.Frames(frames - 2);
        EXPECT_EQ(mp5.bulletsLeft, b.magazineSize - c.magazineSpent) << c.name << ": no shot while reloading";
        // Let go before the reload ends, otherwise the refilled magazine would fire at once and
        // the count below would be short.
        range.touch.Release("Fire");
        range.Frames(3);
        EXPECT_FALSE(range.roster->Reloading()) << c.name;
        EXPECT_EQ(mp5.bulletsLeft, b.magazineSize) << c.name;
        // Only the missing rounds move: five spent means five taken from the reserve, not a whole
        // magazine.
        EXPECT_EQ(mp5.reserveAmmo, reserveBefore - c.magazineSpent) << c.name;
    }
}

TEST(Reload, AWeaponSwitchCancelsItAndMovesNoRounds)
{
    Range range(3);
    range.Frames(1);
    WeaponSlot& mp5 = range.Weapon();
    mp5.bulletsLeft = 3;
    const int reserve = mp5.reserveAmmo;
    range.touch.Hold("Reload");
    range.Frames(1);
    range.touch.Release("Reload");
    ASSERT_TRUE(range.roster->Reloading());
    range.touch.Hold("Select Weapon 4");
    range.Frames(1);
    range.touch.Release("Select Weapon 4");
    EXPECT_FALSE(range.roster->Reloading());
    // Three more seconds with the other weapon in hand show that the reload doesn't finish in the
    // background. The mp5 reference still names the old slot after the switch.
    range.Frames(180);
    EXPECT_EQ(mp5.bulletsLeft, 3);
    EXPECT_EQ(mp5.reserveAmmo, reserve);
}

TEST(AimDownSights, NarrowsTheViewAndSlowsTheWalkWhileHeldOrToggledAndScopedRiflesKeepTheirScope)
{
    struct Case {
        const char* name;
        int weapon;
        const char* mode;  // "AimDownSights"; empty: left to its default
        int presses;       // of the zoom input, each held a frame
        bool stillHeld;    // the last press is not let go
        bool aiming;
    };
    const Case cases[] = {
        {"held", 3, "", 1, true, true},
        {"let go", 3, "Hold", 1, false, false},
        {"toggled on", 4, "Toggle", 1, false, true},
        {"toggled on and off", 4, "Toggle", 2, false, false},
        {"a pistol's sights", 1, "", 1, true, true},
        {"the scoped rifle", 6, "", 1, true, false},
    };
    for (const Case& c : cases) {
        Range range(c.weapon);
        if (*c.mode) range.prefs.SetString("AimDownSights", c.mode);
        range.Frames(1);
        for (int p = 0; p < c.presses; ++p) {
            range.touch.Hold("Zoom");
            range.Frames(1);
            // Every press but the last is released, and the last one too unless the row keeps it
            // held. With two presses in toggle mode that gives on, then off.
            if (p + 1 < c.presses || !c.stillHeld) range.touch.Release("Zoom");
            range.Frames(1);
        }
        range.touch.SetAxis("Joystick Move Y", 1.0f);
        // Half a second gives the view angle time to reach its target, since the check allows only
        // 0.1 degrees.
        range.Frames(30);
        EXPECT_EQ(range.roster->Aiming(), c.aiming) << c.name;
        const Ballistics& b = range.Weapon().ballistics;
        // Aiming divides the 60 degree view by the row's aimZoom, so a zoom of 1.5 would give 40.
        // The scoped rifle must stay at 60 and at full walking speed although Zoom is held.
        EXPECT_NEAR(range.camera->ViewAngle(), c.aiming ? 60.0f / b.aimZoom : 60.0f, 0.1f) << c.name;
        EXPECT_FLOAT_EQ(range.input->move.y, c.aiming ? b.aimMoveShare : 1.0f) << c.name;
    }
}

TEST(AimDownSights, AToggledAimEndsWithAWeaponSwitch)
{
    Range range(3);
    range.prefs.SetString("AimDownSights", "Toggle");
    range.Frames(1);
    range.touch.Hold("Zoom");
    range.Frames(1);
    range.touch.Release("Zoom");
    // The control is already released here, so it is the toggle that keeps the aim up and the
    // switch alone that ends it.
    ASSERT_TRUE(range.roster->Aiming());
    range.touch.Hold("Select Weapon 4");
    range.Frames(1);
    EXPECT_FALSE(range.roster->Aiming());
}

TEST(HitMark, EachShotThatLandsMarksOnceItsStrongestHit)
{
    struct Case {
        const char* name;
        int weapon;
        float aimHeight;
        float soldierHitPoints;
        // The one mark expected for the shot, or nullopt when nothing is hit.
        std::optional<HitMark> mark;
    };
    const Case cases[] = {
        {"the torso", 1, 1.15f, 1e6f, HitMark::Body},
        {"the head", 1, 1.65f, 1e6f, HitMark::Head},
        {"a kill", 1, 1.15f, 1.0f, HitMark::Kill},
        {"over the head", 1, 2.6f, 1e6f, std::nullopt},
        {"eight pellets, one mark", 2, 1.15f, 1e6f, HitMark::Body},
    };
    for (const Case& c : cases) {
        Range range(c.weapon, 10.0f, c.soldierHitPoints);
        range.AimAt(c.aimHeight);
        // Spread aside: where the aim is, the shot goes.
        range.roster->Slot(c.weapon)->ballistics.hipSpread = 0.0f;
        std::vector<HitMark> marks;
        range.roster->onHitMark.Bind([&marks](HitMark m) { marks.push_back(m); });
        range.touch.Hold("Fire");
        range.Frames(1);
        // An assertion instead of an expectation, because marks.front() below needs a non-empty
        // vector.
        ASSERT_EQ(marks.size(), c.mark ? 1u : 0u) << c.name;
        if (c.mark) {
            EXPECT_EQ(marks.front(), *c.mark) << c.name;
        }
    }
}

// A standing player aiming at the chest of a standing soldier 20 m off holds the MP5's
// trigger for a second, twenty times over: the recoil settles fast enough that at least a
// third of the shots land (unsettled, the climb left barely one in seven on the soldier).
TEST(Recoil, TheMp5HeldForASecondAtASoldierTwentyMetresOffLandsAThirdOfItsShots)
{
    int fired = 0;
    int landed = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Range range(3, 20.0f);
        // A fixed seed for each run makes the spread, and so the total, the same every time the
        // test runs.
        range.world.GetRandom().Seed(seed);
        range.AimAt(kChestHeight);
        range.roster->onShot.Bind([&fired](Vec3) { ++fired; });
        // A shot raises at most one mark, so this counts shots that landed and can be compared
        // with fired.
        range.roster->onHitMark.Bind([&landed](HitMark) { ++landed; });
        range.touch.Hold("Fire");
        range.Frames(60);
    }
    ASSERT_GE(fired, 200) << "ten shots a second";
    // Multiplying keeps the comparison in whole numbers: of 200 shots, 67 landed pass (201) and 66
    // fail (198).
    EXPECT_GE(landed * 3, fired) << landed << " of " << fired;
    std::printf("MP5, a second of hip fire at 20 m, 20 runs: %d of %d shots landed (%.0f%%)\n", landed, fired,
                100.0 * landed / fired);
}

}  // namespace
}  // namespace sl::test
