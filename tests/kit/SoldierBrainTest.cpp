#include <gtest/gtest.h>

#include <optional>

#include "kit/Difficulty.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSquad.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A walled yard with one soldier at the origin and the player somewhere, optionally a
// building between them.
struct Yard {
    World world;
    ShooterPlayer* player = nullptr;
    SoldierSquad* squad = nullptr;
    EnemySoldier* soldier = nullptr;
    SoldierBrain* brain = nullptr;

    struct Setup {
        int mission = 1;
        Vec3 playerAt{0.0f, 0.0f, 20.0f};
        float soldierYaw = 0.0f;  // 0 faces +z
        std::optional<Bounds> building;
    };

    explicit Yard(const Setup& setup)
    {
        world.GetRandom().Seed(11);
        world.Build([&](World& w) {
            GameObject& map = w.CreateRoot("Map");
            auto addBox = [&map](Vec3 centre, Vec3 size) {
                GameObject& box = map.CreateChild("Box");
                box.transform.SetLocalPosition(centre);
                box.AddComponent<BoxCollider>().size = size;
            };
            addBox({0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
            if (setup.building) {
                const Bounds& b = *setup.building;
                addBox((b.min + b.max) * 0.5f, b.max - b.min);
            }
            squad = &map.AddComponent<SoldierSquad>();
            squad->map = &map;

            GameObject& body = w.CreateRoot("Player");
            body.transform.SetLocalPosition(setup.playerAt);
            body.layer = kPlayerLayer;
            player = &body.AddComponent<ShooterPlayer>();
            body.AddComponent<CapsuleCollider>().center = {0.0f, 1.0f, 0.0f};
            squad->player = player;

            GameObject& root = w.CreateRoot("Soldier");
            root.transform.SetLocalEulerAngles({0.0f, setup.soldierYaw, 0.0f});
            soldier = &root.AddComponent<EnemySoldier>();
            brain = &root.AddComponent<SoldierBrain>();
            brain->squad = squad;
            brain->difficulty = DifficultyFor(setup.mission);
        });
    }

    // Runs until the condition holds or the time is up; the game time it took, if it held.
    template <class Until>
    std::optional<double> RunUntil(double seconds, Until until)
    {
        const double start = world.Time();
        while (world.Time() - start < seconds) {
            world.Step(kFrame);
            if (until()) return world.Time() - start;
        }
        return std::nullopt;
    }
};

TEST(SoldierFight, ASoldierWhoSeesThePlayerWaitsItsReactionThenKillsFasterOnMission60)
{
    std::optional<double> killTime[2];
    const int missions[] = {1, 60};
    for (int i = 0; i < 2; ++i) {
        Yard::Setup setup;
        setup.mission = missions[i];
        Yard yard(setup);
        const auto firstHit = yard.RunUntil(60.0, [&] { return yard.player->hitPoints < kFullHitPoints; });
        ASSERT_TRUE(firstHit) << "mission " << missions[i];
        EXPECT_EQ(yard.brain->State(), SoldierState::Attack);
        EXPECT_GE(*firstHit, DifficultyFor(missions[i]).reactionTime) << "mission " << missions[i];
        const auto rest = yard.RunUntil(600.0, [&] { return yard.player->hitPoints <= 1.0f; });
        ASSERT_TRUE(rest) << "mission " << missions[i];
        killTime[i] = *firstHit + *rest;
    }
    EXPECT_GT(*killTime[0], *killTime[1] * 1.5) << "mission 1 " << *killTime[0] << " s, mission 60 " << *killTime[1];
}

TEST(SoldierFight, APlayerBehindABuildingIsNeverSeenNorHit)
{
    Yard::Setup setup;
    setup.mission = 60;
    setup.building = Bounds{{-6.0f, 0.0f, 8.0f}, {6.0f, 8.0f, 12.0f}};
    Yard yard(setup);
    EXPECT_FALSE(yard.RunUntil(30.0, [&] { return yard.player->hitPoints < kFullHitPoints; }));
    EXPECT_EQ(yard.brain->State(), SoldierState::Patrol);
}

TEST(SoldierFight, AShotHeardWithinTheRadiusTurnsASoldierFacingAwayToFight)
{
    struct Case {
        float distance;
        bool alerted;
    };
    const Case cases[] = {{20.0f, true}, {SoldierSquad::kShotHeard - 1.0f, true}, {SoldierSquad::kShotHeard + 5.0f, false}};
    for (const Case& c : cases) {
        Yard::Setup setup;
        setup.mission = 30;
        setup.playerAt = {0.0f, 0.0f, c.distance};
        setup.soldierYaw = 180.0f;
        Yard yard(setup);
        yard.RunUntil(1.0, [] { return false; });
        ASSERT_EQ(yard.brain->State(), SoldierState::Patrol) << "it has its back to the player";
        yard.squad->Hear({yard.player->Object().Position(), SoldierSquad::kShotHeard});
        const auto attacking = yard.RunUntil(5.0, [&] { return yard.brain->State() == SoldierState::Attack; });
        EXPECT_EQ(attacking.has_value(), c.alerted) << c.distance;
        if (!c.alerted) {
            EXPECT_EQ(yard.brain->State(), SoldierState::Patrol) << c.distance;
        }
    }
}

}  // namespace
}  // namespace sl::test
