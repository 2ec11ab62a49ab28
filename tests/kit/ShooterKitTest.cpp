/*
 * Checks the damage rules of soldiers and the player, together with patrols, slow motion and the
 * roster's starting state. SoldierScene builds one soldier whose body parts pass hits on to him
 * and counts his death and headshot events; tests call TakeHit, ExplodeGrenade or ApplyDamage
 * directly, so most results can be read without stepping the engine. Frames are stepped where time
 * matters, as in walking and slow motion. The remaining tests build a bare Engine with just the
 * objects they need.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "kit/BodyPart.h"
#include "kit/Grenade.h"
#include "kit/KitWeapons.h"
#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

constexpr float kFrame = kFrameTime;

// One soldier with a head and a torso, and a probe of what its events saw.
struct SoldierScene {
    Engine world;
    EnemySoldier* soldier = nullptr;
    BodyPart* head = nullptr;
    BodyPart* torso = nullptr;
    ShooterPlayer* player = nullptr;
    int deaths = 0;
    int headshots = 0;
    // What DeathPlayed() said at the moment of each death event, kept because by the time the hit
    // returns it has already become true.
    std::vector<bool> deathPlayedAtEvent;

    // Copies the soldier and player pointers into the part, so both must be set before it is
    // called.
    BodyPart& AddPart(GameObject& body, const char* name, float height, float multiplier, bool withSound)
    {
        GameObject& o = body.CreateChild(name);
        o.layer = kEnemyLayer;
        o.AddComponent<BoxCollider>().center = {0.0f, height, 0.0f};
        auto& part = o.AddComponent<BodyPart>();
        part.soldier = soldier;
        part.damageMultiplier = multiplier;
        part.player = player;
        // The sound is what makes a part count as a head for headshots. A slow-motion chance of 1
        // removes the luck, so a counted headshot must start it.
        if (withSound) {
            part.headshotSound = world.GetResources().LoadSound("Sounds/GamePlay/_Headshot");
            part.slowMotionChance = 1.0f;
        }
        return part;
    }

    SoldierScene()
    {
        world.Build([&](World& w) {
            player = &w.CreateRoot("Player").AddComponent<ShooterPlayer>();
            GameObject& root = w.CreateRoot("Soldier");
            soldier = &root.AddComponent<EnemySoldier>();
            GameObject& body = root.CreateChild("Body");
            head = &AddPart(body, "Head", 1.7f, 2.0f, true);
            torso = &AddPart(body, "Torso", 1.1f, 1.0f, false);
        });
        // The handlers capture this, so the scene must not be copied or moved once built.
        soldier->onDeath.Bind([this] {
            ++deaths;
            deathPlayedAtEvent.push_back(soldier->DeathPlayed());
        });
        soldier->onKillingHeadshot.Bind([this] { ++headshots; });
        world.Step(kFrame);
    }

    // A shot origin three units in front of the head, far inside the range within which a headshot
    // counts.
    Vec3 Near() const { return head->Centre() + Vec3{0.0f, 0.0f, -3.0f}; }
};

// Gives each TEST_F a new scene whose members it can use directly; tests that need several
// soldiers build a SoldierScene themselves.
struct OneSoldier : ::testing::Test, SoldierScene {};

TEST_F(OneSoldier, TheDeathEventComesOnceAndBeforeTheDeathIsPlayed)
{
    // The hit's fields are damage, whether the player fired it, where it came from and whether it
    // was an explosion. From 100 hit points, 60 leaves 40; the next hit reaches 0 and the third
    // strikes a dead man and must raise no second event.
    torso->TakeHit({60.0f, true, Near(), false});
    EXPECT_EQ(deaths, 0);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 40.0f);
    torso->TakeHit({40.0f, true, Near(), false});  // exactly 0 kills
    torso->TakeHit({40.0f, true, Near(), false});
    ASSERT_EQ(deaths, 1);
    EXPECT_FALSE(deathPlayedAtEvent[0]);
    EXPECT_TRUE(soldier->DeathPlayed());
    // The head's box is off although the torso took the hits, so death disables the other parts
    // too.
    EXPECT_FALSE(head->Object().GetComponent<BoxCollider>()->Enabled()) << "a corpse takes no shots";
    EXPECT_TRUE(soldier->Object().ActiveSelf());
}

TEST_F(OneSoldier, OnlyTheKitsOwnDamageRulesMultiplyThePlayersHits)
{
    // The head doubles the player's 20 to 40, leaving 60; the same hit from anyone else takes a
    // plain 20.
    head->TakeHit({20.0f, true, Near(), false});
    EXPECT_FLOAT_EQ(soldier->hitPoints, 60.0f);
    head->TakeHit({20.0f, false, Near(), false});  // not the player's: no multiplier
    EXPECT_FLOAT_EQ(soldier->hitPoints, 40.0f);
}

TEST(KillingHeadshot, CountsOnlyWhenAllSixConditionsHold)
{
    // The defaults describe a shot that counts, and each failing row breaks a single condition, so
    // a failure points at the rule concerned. The default for counts is false, so only rows that
    // should count say so.
    struct Case {
        const char* what;
        bool byPlayer = true;
        bool onHead = true;
        float damage = 1000.0f;
        float distance = 3.0f;
        bool explosion = false;
        bool counts = false;
    };
    // The range limit is exclusive: 149.9 counts and 150 doesn't. The survivor's 10 damage is
    // doubled by the head and still leaves 80 of 100.
    const Case cases[] = {
        {.what = "a deadly close shot of the player into the head", .counts = true},
        {.what = "just under the range", .distance = 149.9f, .counts = true},
        {.what = "not the player's shot", .byPlayer = false},
        {.what = "a part without a headshot sound", .onHead = false},
        {.what = "the soldier survives", .damage = 10.0f},
        {.what = "fired from 150 units", .distance = 150.0f},
        {.what = "an explosion", .explosion = true},
    };
    for (const Case& c : cases) {
        // A new scene for each row, because a head that has registered a headshot won't register
        // another.
        SoldierScene fixture;
        BodyPart& part = c.onHead ? *fixture.head : *fixture.torso;
        part.TakeHit({c.damage, c.byPlayer, part.Centre() + Vec3{0.0f, 0.0f, -c.distance}, c.explosion});
        EXPECT_EQ(fixture.headshots, c.counts ? 1 : 0) << c.what;
        EXPECT_EQ(fixture.head->HeadshotRegistered(), c.counts) << c.what;
        auto* sound = fixture.head->Object().GetComponent<SoundSource>();
        // The sound source may not exist when nothing was played, so the pointer is tested first
        // and a missing one counts as not played.
        EXPECT_EQ(sound && sound->PlayCount() == 1 && sound->volume == 0.6f, c.counts) << c.what;
        EXPECT_EQ(fixture.player->SlowMotionActive(), c.counts) << c.what;
    }
}

TEST_F(OneSoldier, AHeadRegistersOneHeadshot)
{
    head->TakeHit({1000.0f, true, Near(), false});
    // The second hit lands on a soldier already dead and must repeat neither event.
    head->TakeHit({1000.0f, true, Near(), false});
    EXPECT_EQ(headshots, 1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(OneSoldier, AGrenadeKillsThroughTheNearestPartButNeverAsAHeadshot)
{
    // The blast is centred on the head, the part that could register a headshot, and is credited
    // to the player, so only the explosion rule keeps the count at 0.
    ExplodeGrenade(world, {head->Centre(), 2.0f, 500.0f, Near(), true});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(headshots, 0);

    SoldierScene farAway;
    // Five units away with a radius of 2 is out of reach, so not even reduced damage may arrive.
    ExplodeGrenade(farAway.world, {farAway.head->Centre() + Vec3{5.0f, 0.0f, 0.0f}, 2.0f, 500.0f, Near(), true});
    EXPECT_EQ(farAway.deaths, 0);
    EXPECT_FLOAT_EQ(farAway.soldier->hitPoints, kFullHitPoints);
}

TEST(EnemySoldier, WalksItsRouteInOrderAndLoopsBack)
{
    Engine world;
    EnemySoldier* soldier = nullptr;
    GameObject* route = nullptr;
    world.Build([&](World& w) {
        route = &w.CreateRoot("Group");
        const Vec3 points[] = {{0, 0, 0}, {3, 0, 0}, {3, 0, 3}};
        // The order of the children is the order of the route. The first waypoint is where the
        // soldier starts, and each of the next two legs is 3 units, one second at his speed.
        for (Vec3 p : points) route->CreateChild("Waypoint").transform.SetLocalPosition(p);
        soldier = &w.CreateRoot("Soldier").AddComponent<EnemySoldier>();
        soldier->walkSpeed = 3.0f;
        soldier->patrolRoute = route;
    });
    auto seconds = [&](double s) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product such as 0.55 * 60
        // can't lose one to floating-point error.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(kFrame);
    };
    seconds(0.5);
    // Half a second at speed 3 is 1.5 units; the tolerance is a little over one frame's walk of
    // 0.05.
    EXPECT_NEAR(soldier->Object().Position().x, 1.5f, 0.06f);
    // 1.05 s in total, just past the second waypoint at one second, so index 2 is next. Another
    // second passes the last one, at 2.05 s, and the index wraps to 0.
    seconds(0.55);
    EXPECT_EQ(soldier->NextWaypoint(), 2);
    seconds(1.0);
    EXPECT_EQ(soldier->NextWaypoint(), 0) << "from the last waypoint back to the first";
    soldier->ApplyDamage(1000.0f);
    const Vec3 where = soldier->Object().Position();
    seconds(1.0);
    EXPECT_EQ(soldier->Object().Position(), where) << "the dead stay put";
}

TEST(ShooterPlayer, DamageShowsInTheHealthLabelAndStopsAtZero)
{
    Engine world;
    ShooterPlayer* player = nullptr;
    world.Build([&](World& w) { player = &w.CreateRoot("Player").AddComponent<ShooterPlayer>(); });
    EXPECT_EQ(player->healthLabel, "Health : 100");
    // 57.5 hit points remain and the label drops the fraction. No frame is stepped, so the label
    // has to change within the call itself.
    player->ApplyDamage(42.5f);
    EXPECT_EQ(player->healthLabel, "Health : 57");
    player->ApplyDamage(500.0f);
    EXPECT_EQ(player->hitPoints, 0.0f);
    EXPECT_EQ(player->healthLabel, "Health : 0");
}

TEST(ShooterPlayer, BulletTimeSlowsTheGameForItsLengthAndLeavesAPauseAlone)
{
    Engine world;
    ShooterPlayer* player = nullptr;
    world.Build([&](World& w) { player = &w.CreateRoot("Player").AddComponent<ShooterPlayer>(); });
    player->StartSlowMotion(1.0f);
    EXPECT_EQ(world.TimeScale(), player->slowMotionScale);
    // 61 frames are just over a second of real time. The length must be counted unscaled, since
    // slowed time would not have reached one second yet.
    for (int i = 0; i < 61; ++i) world.Step(kFrame);
    EXPECT_EQ(world.TimeScale(), 1.0f);

    player->StartSlowMotion(1.0f);
    // A pause set during slow motion must survive its end: the effect runs out as usual but
    // doesn't put the scale back to 1.
    world.SetTimeScale(0.0f);
    for (int i = 0; i < 61; ++i) world.Step(kFrame);
    EXPECT_EQ(world.TimeScale(), 0.0f);
    EXPECT_FALSE(player->SlowMotionActive());
}

TEST(WeaponRoster, HoldsTheFirstWeaponAndShowsItsAmmunition)
{
    Engine world;
    WeaponRoster* roster = nullptr;
    ShooterPlayer* player = nullptr;
    world.Build([&](World& w) {
        GameObject& body = w.CreateRoot("Player");
        player = &body.AddComponent<ShooterPlayer>();
        roster = &body.AddComponent<KitWeapons>();
        roster->player = player;
        for (int n = 0; n < kRosterSize; ++n)
            roster->weapons.push_back(&body.CreateChild("Weapon" + std::to_string(n)).AddComponent<WeaponSlot>());
        // Chosen during Build, before the first frame, which is when the roster takes up its
        // weapon and writes the label.
        roster->firstWeapon = 4;
        roster->weapons[4]->bulletsLeft = 30;
        roster->weapons[4]->reserveAmmo = 90;
    });
    world.Step(kFrame);
    EXPECT_EQ(roster->currentWeapon, 4);
    EXPECT_EQ(player->ammoLabel, "Ammo : 30 / 90");
    EXPECT_TRUE(roster->weapons[4]->Object().ActiveSelf());
    EXPECT_FALSE(roster->weapons[3]->Object().ActiveSelf());
    EXPECT_EQ(roster->Slot(kGrenadeWeapon), roster->weapons[13]);
    // One past the last weapon gives null instead of reading beyond the list.
    EXPECT_EQ(roster->Slot(14), nullptr);
}

}  // namespace
}  // namespace sl::test
