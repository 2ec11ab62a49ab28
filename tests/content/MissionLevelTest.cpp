/*
 * Builds real mission levels in memory and checks the built scene against the mission table and
 * against the geometry the game relies on. Each test makes its own MissionLevel, reaches objects
 * by name or child position, and reads components, bounds or the clock text from them.
 * OnOpenGround is the shared geometric check: routes, spawn points and objective zones are all
 * passed through it. The parked car test goes further and sends a ray, a walking body and a path
 * search at the same obstacle. Child order and object names are part of what is tested, so
 * reordering or renaming scene objects fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/NavMesh.h"
#include "kit/SoldierSquad.h"
#include "mission/CapturePoint.h"
#include "mission/DiffuseBomb.h"
#include "mission/MissionCatalogue.h"
#include "mission/MissionClock.h"
#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

TEST(MissionLevel, EveryMissionsContentMatchesItsRowAndItsClockStartsAtFTimesC)
{
    for (int mission = 1; mission <= kMissionCount; ++mission) {
        MissionLevel level(mission);
        const MissionRow& row = Mission(mission);
        // Missions count from 1 and children from 0, so mission 1 is child 0 of the manager's
        // object.
        GameObject& content = *level.Manager().Object().Child(mission - 1);
        // This has to be an ASSERT: the loops below index children by the row's numbers. A failure
        // ends the whole test, so later missions are not looked at.
        ASSERT_EQ(content.ChildCount(), static_cast<std::size_t>(row.soldiers + row.bombs + row.capturePoints.size()))
            << mission;
        // Together with the loop over the first children, this count shows that no further soldier
        // sits among the objectives.
        EXPECT_EQ(content.GetComponentsInChildren<EnemySoldier>(true).size(), static_cast<std::size_t>(row.soldiers));

        // One index runs through three loops, which fixes the order as soldiers, then bombs, then
        // capture points. In mission 1, with two soldiers and a bomb, children 0 and 1 are
        // soldiers and child 2 is Bomb1.
        std::size_t i = 0;
        for (; i < static_cast<std::size_t>(row.soldiers); ++i)
            EXPECT_NE(content.Child(i)->GetComponent<EnemySoldier>(), nullptr) << mission << " child " << i;
        for (int b = 1; b <= row.bombs; ++b, ++i) {
            GameObject& bomb = *content.Child(i);
            EXPECT_EQ(bomb.Name(), "Bomb" + std::to_string(b)) << mission;
            EXPECT_NE(bomb.Child(0)->GetComponent<DiffuseBomb>(), nullptr) << mission;
        }
        for (char letter : row.capturePoints) {
            GameObject& point = *content.Child(i++);
            EXPECT_EQ(point.Name(), std::string("CapturePoint") + letter) << mission;
            EXPECT_NE(point.Child(0)->GetComponent<CapturePoint>(), nullptr) << mission;
        }
        // Back to the first objective. The parent object must be off while the trigger box on its
        // first child is itself switched on, so the two states are checked apart.
        for (i = static_cast<std::size_t>(row.soldiers); i < content.ChildCount(); ++i) {
            GameObject& objective = *content.Child(i);
            EXPECT_FALSE(objective.ActiveSelf()) << mission << " " << objective.Name();
            auto* zone = objective.Child(0)->GetComponent<BoxCollider>();
            ASSERT_NE(zone, nullptr);
            EXPECT_TRUE(zone->isTrigger && zone->Enabled());
        }

        // The expected text comes from the same helpers the game code offers, so this compares the
        // level with the formula. The next test pins the formula itself with literal times.
        const ClockTime start = ClockStart(ClockFactor(mission) * static_cast<double>(content.ChildCount()));
        EXPECT_EQ(level.Clock(), ClockText(start)) << mission;
    }
}

TEST(MissionLevel, ClockStartsReadAsWholeMinutesAndSeconds)
{
    struct Case {
        int mission;
        const char* clock;
    };
    // 1: 2 soldiers and a bomb; 10: six objectives; 12: seven soldiers x 0.75; 19: nine children x 0.75;
    // 40: six soldiers and three bombs x 0.5.
    const Case cases[] = {{1, "3:00"}, {10, "6:00"}, {12, "5:15"}, {19, "6:45"}, {40, "4:30"}};
    // The product is in minutes and its fraction becomes seconds: 7 x 0.75 = 5.25 gives 5:15, and
    // 9 x 0.5 = 4.5 gives 4:30.
    for (const Case& c : cases) EXPECT_EQ(MissionLevel(c.mission).Clock(), c.clock) << c.mission;
}

TEST(MissionLevel, ContainersAndNamedObjectsAreWhereTheCodeLooks)
{
    MissionLevel level(1);
    EXPECT_EQ(level.Named("SpawnPoints").ChildCount(), 60u);
    GameObject& groups = level.Named("WayPoints");
    ASSERT_EQ(groups.ChildCount(), 60u);
    // A route needs two points to have a leg with two different ends. The message adds 1 because
    // groups are reported from 1.
    for (std::size_t g = 0; g < groups.ChildCount(); ++g) EXPECT_GE(groups.Child(g)->ChildCount(), 2u) << g + 1;
    EXPECT_EQ(level.Manager().Object().ChildCount(), 60u);

    // The player rig's root is moved; the body below carries the player and its capsule.
    GameObject& body = level.PlayerBody();
    EXPECT_NE(body.Parent(), nullptr);
    EXPECT_EQ(body.Parent()->Parent(), nullptr);
    EXPECT_NE(body.GetComponent<ShooterPlayer>(), nullptr);
    EXPECT_NE(body.GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(body.GetComponentInChildren<WeaponRoster>()->weapons.size(), static_cast<std::size_t>(kRosterSize));

    GameObject& screens = *level.ResultScreen().Parent();
    // The position is counted from the end, so a screen added in front leaves it valid, while one
    // added behind it shifts the image and fails the test.
    EXPECT_EQ(screens.Child(screens.ChildCount() - 8)->Name(), "HeadshotImage");
    EXPECT_EQ(level.session.missionManager.headshotImage, screens.Child(screens.ChildCount() - 8));
    EXPECT_FALSE(level.ResultScreen().ActiveSelf());

    for (const char* name : {"_Health", "_Time", "_CaptureObjective", "_DiffuseBomb", "_CapturePoint"}) {
        GameObject* sound = level.world.Find(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_NE(sound->GetComponent<SoundSource>(), nullptr) << name;
    }
    EXPECT_NE(level.world.Find("_GameMenu")->GetComponent<GameMenu>(), nullptr);
}

// Within the walls and clear of every building, wall and crate, with a body's width to spare.
bool OnOpenGround(const MissionLevel& level, Vec3 p, float margin)
{
    // Every child of Map is expected to carry a BoxCollider, since each one is dereferenced
    // without a check.
    const Bounds ground = level.Named("Map/Ground").GetComponent<BoxCollider>()->WorldBounds();
    if (p.x < ground.min.x || p.x > ground.max.x || p.z < ground.min.z || p.z > ground.max.z) return false;
    // The point has to lie on the ground's top face, within 0.01 either way, so a floating or
    // sunken point fails too.
    if (std::abs(p.y - ground.max.y) > 0.01f) return false;
    for (auto& solid : level.Named("Map").Children()) {
        // The ground's own footprint holds every valid point, so testing it as an obstacle would
        // reject them all.
        if (solid->Name() == "Ground") continue;
        const Bounds b = solid->GetComponent<BoxCollider>()->WorldBounds();
        // The footprint is grown by the margin on all four sides and height is ignored. A box from
        // x 2 to 4 with a margin of 0.5 blocks 1.5 to 4.5, and a point exactly on that edge still
        // passes.
        if (p.x > b.min.x - margin && p.x < b.max.x + margin && p.z > b.min.z - margin && p.z < b.max.z + margin)
            return false;
    }
    return true;
}

TEST(MissionLevel, RoutesSpawnPointsAndObjectivesAreOnReachableGround)
{
    MissionLevel level(1);
    constexpr float kBody = 0.5f;
    for (auto& group : level.Named("WayPoints").Children()) {
        const std::size_t n = group->ChildCount();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 a = group->Child(i)->Position();
            // The remainder closes the route: with three points the last leg runs from point 2
            // back to point 0.
            const Vec3 b = group->Child((i + 1) % n)->Position();
            // Both ends are included, making 21 samples a leg; a leg of 10 units is tested every
            // 0.5. Dividing by 20.0f keeps the fraction that integer division would lose.
            for (int s = 0; s <= 20; ++s)
                EXPECT_TRUE(OnOpenGround(level, a + (b - a) * (s / 20.0f), kBody)) << group->Name() << " leg " << i;
        }
    }
    for (auto& spawn : level.Named("SpawnPoints").Children())
        EXPECT_TRUE(OnOpenGround(level, spawn->Position(), kBody)) << spawn->Name();
    for (auto& content : level.Manager().Object().Children()) {
        for (auto* zone : content->GetComponentsInChildren<BoxCollider>(true)) {
            if (!zone->isTrigger) continue;
            const Bounds b = zone->WorldBounds();
            // These are the four lower corners, so the zone must also stand on the ground. The
            // margin is zero because a zone may reach right up to a wall.
            for (Vec3 corner : {b.min, Vec3{b.max.x, b.min.y, b.min.z}, Vec3{b.min.x, b.min.y, b.max.z},
                                Vec3{b.max.x, b.min.y, b.max.z}})
                EXPECT_TRUE(OnOpenGround(level, corner, 0.0f))
                    << content->Name() << " " << zone->Object().Parent()->Name();
        }
    }
}

// Every parked car is solid to the player's capsule, to shots at its body and its cabin,
// and to the soldiers' floor, whose ways go round it; the soldiers do not hide behind it.
TEST(MissionLevel, ParkedCarsStopThePlayerTheShotsAndTheSoldiersWays)
{
    MissionLevel level(1);
    level.Frames(1);
    GameObject& map = level.Named("Map");
    const SoldierSquad& squad = *map.GetComponent<SoldierSquad>();
    const NavMesh& floor = squad.Nav();
    auto& body = *level.Named("PlayerRig/PlayerBody").GetComponent<CharacterController>();
    int cars = 0;
    for (auto& solid : map.Children()) {
        const std::string name = solid->Name();
        // The search from position 0 is a starts-with test. A car's cabin is a separate solid and
        // is skipped here, so each car is counted once.
        if (name.rfind("Car", 0) != 0 || name.find("Body") == std::string::npos) continue;
        ++cars;
        const Bounds car = solid->GetComponent<BoxCollider>()->WorldBounds();
        const Vec3 centre = (car.min + car.max) * 0.5f;
        for (const Bounds& cover : squad.Cover()) {
            const Vec3 c = (cover.min + cover.max) * 0.5f;
            EXPECT_FALSE(c.x > car.min.x && c.x < car.max.x && c.z > car.min.z && c.z < car.max.z)
                << name << " is a soldier's hiding place";
        }
        // Across the car, from the open street on one side to the other.
        const bool longX = car.max.x - car.min.x > car.max.z - car.min.z;
        // The crossing goes over the shorter side. For a car 4 long in x and 2 wide in z, half is
        // 1 and both end points lie 2.5 from the centre, 1.5 clear of the flank.
        const Vec3 across = longX ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
        const float half = longX ? (car.max.z - car.min.z) * 0.5f : (car.max.x - car.min.x) * 0.5f;
        const Vec3 side = Vec3{centre.x, 0.0f, centre.z} - across * (half + 1.5f);
        const Vec3 beyond = Vec3{centre.x, 0.0f, centre.z} + across * (half + 1.5f);

        // Drops the four letters of "Body", so Car3Body would give Car3 and the upper ray would
        // expect Car3Cabin.
        const std::string carName = name.substr(0, name.size() - 4);
        for (auto [height, part] : {std::pair{0.5f, "Body"}, std::pair{1.2f, "Cabin"}}) {
            const auto hit = level.world.Physics().Raycast(side + Vec3{0, height, 0}, across, 10.0f, ~0u, false);
            ASSERT_TRUE(hit) << name << " at " << height;
            EXPECT_EQ(hit->collider->Object().Name(), carName + part) << "a shot at " << height;
        }

        // One body serves for every car, so it is put back at the start before each walk.
        body.Object().SetPosition(side);
        body.ResetMotion();
        // Sixty steps of 0.1 would carry the body 6 units if nothing stopped it, well past the 1.5
        // gap. The small downward part presses it to the ground.
        for (int i = 0; i < 60; ++i) body.Move(across * 0.1f + Vec3{0, -0.05f, 0});
        const Vec3 stopped = body.Object().Position();
        // The capsule's surface meets the flank when its centre has gone 1.5 minus the radius;
        // 0.05 is tolerance. With a radius of 0.4 the limit is 1.15.
        EXPECT_LT((stopped - side).Dot(across), 1.5f - body.radius + 0.05f) << name << " let the player through";

        const std::vector<Vec3> way = floor.FindPath(side, beyond);
        ASSERT_GE(way.size(), 2u) << name;
        float length = 0.0f;
        for (std::size_t i = 1; i < way.size(); ++i) length += (way[i] - way[i - 1]).Length();
        // A way straight through would be as long as the direct line. With half at 1 that line is
        // 5, so the detour has to exceed 6.
        EXPECT_GT(length, (beyond - side).Length() + 1.0f) << name << ": the soldiers' way goes through it";
    }
    // Without this the test would pass with nothing checked if the cars were renamed.
    EXPECT_GT(cars, 10) << "the streets have parked cars";
}

TEST(MissionLevel, ASoldiersHealthBarShrinksWithItsHitPoints)
{
    MissionLevel level(1);
    level.Frames(2);
    EnemySoldier& soldier = level.Soldier(1);
    GameObject* bar = soldier.Object().FindChild("HealthBar");
    ASSERT_NE(bar, nullptr);
    // A loss of 40 leaving a scale of 0.6 means full health is 100 and the bar's x scale is the
    // share that remains. The bar is read a frame later, so it may be updated by the frame and not
    // by the hit.
    soldier.ApplyDamage(40.0f);
    level.Frames(1);
    EXPECT_FLOAT_EQ(bar->Child(0)->transform.LocalScale().x, 0.6f);
}

}  // namespace
}  // namespace sl::test
