/*
 * Throws and explodes grenades on a flat test ground and checks their flight, their damage, the
 * soldiers' flight from them and the landing report. Range builds the ground with its squad, adds
 * soldiers on request and counts deaths and headshots through their callbacks. Some tests throw a
 * grenade and step the world past its fuse, which the timings place between 2.1 and 2.7 seconds;
 * the damage test calls ExplodeGrenade directly, so distance and cover are all that vary.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/MissionLevel.h"
#include "engine/Engine.h"
#include "kit/Grenade.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSquad.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

constexpr float kFrame = kFrameTime;

// Flat ground, an optional wall, and soldiers built as the level builds them.
struct Range {
    Engine world;
    SoldierSquad* squad = nullptr;
    GameObject* content = nullptr;  // where the soldiers are built
    int soldiers = 0;
    int deaths = 0;
    int headshots = 0;

    explicit Range(std::optional<Bounds> wall = std::nullopt)
    {
        world.Build([&](World& w) {
            GameObject& map = w.CreateRoot(SoldierSquad::kObjectName);
            // The ground box is one unit thick with its top at y = 0, so a soldier placed at y = 0
            // stands on it.
            AddBox(map, {{-40.0f, -1.0f, -40.0f}, {40.0f, 0.0f, 40.0f}});
            if (wall) AddBox(map, *wall);
            squad = &map.AddComponent<SoldierSquad>();
            squad->map = &map;
        });
    }

    static void AddBox(GameObject& map, const Bounds& b)
    {
        GameObject& box = map.CreateChild("Box");
        // The bounds are turned into a centre and a size: a wall from x 0.8 to 1.2 sits at 1.0 and
        // is 0.4 wide.
        box.transform.SetLocalPosition((b.min + b.max) * 0.5f);
        box.AddComponent<BoxCollider>().size = b.max - b.min;
    }

    // A soldier as the level builds him, placed and woken as a mission does; without his
    // brain he stands where he is put.
    EnemySoldier& AddSoldier(Vec3 at, bool withBrain)
    {
        EnemySoldier* soldier = nullptr;
        world.Build([&](World& w) {
            if (!content) content = &w.CreateRoot("Mission1");
            const SoldierParts parts = BuildSoldier(w, *content, ++soldiers, nullptr, 1, *squad);
            // The brain is set before the soldier is made active, so one built without it doesn't
            // get a frame to act in.
            parts.brain.SetEnabled(withBrain);
            parts.soldier.Object().transform.SetLocalPosition(at);
            parts.soldier.Object().SetActive(true);
            soldier = &parts.soldier;
        });
        // Both callbacks hold this Range's address, so it has to stay where it is while the world
        // can still step.
        soldier->onDeath.Bind([this] { ++deaths; });
        soldier->onKillingHeadshot.Bind([this] { ++headshots; });
        return *soldier;
    }

    void Seconds(double s)
    {
        // The frame count is rounded to the nearest whole one: 0.3 s gives 18.5, cut to 18. The 60
        // has to agree with kFrameTime, or every time in these tests would shift.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Step(kFrame);
    }
};

TEST(ThrownGrenade, FliesAnArcLandsAndGoesOffAfterItsFuseKillingWhatIsNear)
{
    Range range;
    // Thrown level from head height: it lands roughly ten units on and rolls a little.
    ThrownGrenade& grenade = ThrowGrenade(range.world, {0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, 1.0f}, {}, true);
    GameObject& ball = grenade.Object();
    range.Seconds(0.3);
    EXPECT_GT(ball.Position().y, 1.6f) << "it rises first";
    EXPECT_GT(ball.Position().z, 2.0f);
    range.Seconds(1.5);
    const Vec3 landed = ball.Position();
    EXPECT_LT(landed.y, 0.5f) << "on the ground before the fuse ends";
    EXPECT_GT(landed.z, 6.0f);

    // Taking off landed.y puts the soldiers' feet back at y = 0, one unit and twelve units to the
    // side of the grenade.
    EnemySoldier& near = range.AddSoldier(landed + Vec3{1.0f, -landed.y, 0.0f}, false);
    EnemySoldier& far = range.AddSoldier(landed + Vec3{12.0f, -landed.y, 0.0f}, false);
    range.Seconds(0.3);
    EXPECT_LT((ball.Position() - landed).Length(), 1.0f) << "it has come to rest";
    // The time since the throw goes from 2.1 to 2.7 seconds, and the blast falls within it. The
    // ball is read for the last time before this.
    range.Seconds(0.6);
    EXPECT_TRUE(near.IsDead());
    EXPECT_FALSE(far.IsDead());
    EXPECT_FLOAT_EQ(far.hitPoints, kFullHitPoints);
    EXPECT_EQ(range.deaths, 1) << "a grenade kill is a kill";
    EXPECT_EQ(range.headshots, 0) << "and never a headshot";
}

TEST(ThrownGrenade, DamageFallsWithDistanceAndAWallStopsIt)
{
    struct Case {
        float distance;
        bool wallBetween;
        bool hurt;
    };
    // The case behind the wall is at 2.5, nearer than the 3.5 that is still hurt in the open, so
    // only the wall can explain the missing damage.
    const Case cases[] = {{1.5f, false, true}, {3.5f, false, true}, {6.0f, false, false}, {2.5f, true, false}};
    // Starts below any hit points, so the first hurt case passes. The open cases have to stay in
    // order of distance, because each is compared with the nearer one before it.
    float closerHitPoints = -1.0f;
    for (const Case& c : cases) {
        Range range(c.wallBetween ? std::optional<Bounds>{{{0.8f, 0.0f, -3.0f}, {1.2f, 3.0f, 3.0f}}} : std::nullopt);
        EnemySoldier& soldier = range.AddSoldier({c.distance, 0.0f, 0.0f}, false);
        soldier.hitPoints = 1000.0f;  // survives, so the damage can be read
        range.Seconds(0.1);
        Explosion blast;
        blast.centre = {0.0f, 0.0f, 0.0f};
        ExplodeGrenade(range.world, blast);
        EXPECT_EQ(soldier.hitPoints < 1000.0f, c.hurt) << c.distance << (c.wallBetween ? " behind a wall" : "");
        if (c.hurt && !c.wallBetween) {
            EXPECT_GT(soldier.hitPoints, closerHitPoints) << "further off, less damage";
            closerHitPoints = soldier.hitPoints;
        }
    }
}

TEST(ThrownGrenade, ASoldierRunsFromALiveGrenadeNearIt)
{
    Range range;
    EnemySoldier& soldier = range.AddSoldier({0.0f, 0.0f, 0.0f}, true);
    // The brain gets half a second to run before there is anything to flee from.
    range.Seconds(0.5);
    // Dropped at its feet.
    ThrowGrenade(range.world, {0.5f, 0.3f, 0.0f}, {0.0f, -1.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, true);
    range.Seconds(2.6);
    EXPECT_FALSE(soldier.IsDead()) << "it got clear of the blast";
    // The distance is measured from where the grenade was dropped and compared with the default
    // blast radius, so being alive through light damage isn't enough.
    EXPECT_GT((soldier.Object().Position() - Vec3{0.5f, 0.0f, 0.0f}).Length(), Explosion{}.radius);
}

TEST(ThrownGrenade, ASoldiersGrenadeSaysOnceWhereItCameDownAndThePlayersNever)
{
    Range range;
    std::vector<Vec3> landings;
    range.squad->onGrenadeLanded.Bind([&](Vec3 where) { landings.push_back(where); });
    // The last argument makes this a soldier's grenade; the second throw below passes true for the
    // player's.
    ThrownGrenade& grenade = ThrowGrenade(range.world, {0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, 1.0f}, {}, false);
    GameObject& ball = grenade.Object();
    range.Seconds(0.4);
    EXPECT_TRUE(landings.empty()) << "still in the air";
    range.Seconds(1.3);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_LT(landings[0].y, 0.5f) << "down on the ground";
    EXPECT_LT((landings[0] - ball.Position()).Length(), 3.0f) << "near where it lies";
    // This brings the time to 2.7 seconds, past the blast, so neither a later bounce nor the
    // explosion may report a second landing.
    range.Seconds(1.0);
    EXPECT_EQ(landings.size(), 1u) << "once, up to the blast";

    ThrowGrenade(range.world, {0.0f, 1.6f, 0.0f}, {0.0f, 0.0f, 1.0f}, {}, true);
    range.Seconds(2.6);
    // The list is not cleared between the throws, so a count still at one means the player's
    // grenade added nothing through its whole flight.
    EXPECT_EQ(landings.size(), 1u) << "the player's own needs no warning";
}

}  // namespace
}  // namespace sl::test
