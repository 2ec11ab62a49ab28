/*
 * Runs an enemy soldier against a player in a small real world and checks how it sees, hears,
 * shoots, takes cover and throws grenades, and when the player notices it. Each test fills in a
 * Yard::Setup, and the Yard builds the map, squad, player and soldier from it. Time then advances
 * in fixed frames, through RunUntil or a direct loop, and the test reads the results from the
 * brain, the figure, the soldier and the player. The random generator is seeded in the
 * constructor, before anything is built, so each yard starts from the same random state.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.h"
#include "mission/MissionCatalogue.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSquad.h"
#include "platform/Colliders.h"
#include "kit/Grenade.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

constexpr float kFrame = kFrameTime;

// A walled yard with one soldier at the origin and the player somewhere, optionally a
// building between them.
struct Yard {
    Engine world;
    // These point at components the world owns. The constructor fills them in while building, and
    // squad and player must be set before the brain is wired to them.
    ShooterPlayer* player = nullptr;
    SoldierSquad* squad = nullptr;
    EnemySoldier* soldier = nullptr;
    SoldierBrain* brain = nullptr;
    SoldierFigure* figure = nullptr;

    struct Setup {
        int mission = 1;
        // The soldier stands at the origin, so with no other offset the z here is the distance
        // between the two.
        Vec3 playerAt{0.0f, 0.0f, 20.0f};
        float soldierYaw = 0.0f;  // 0 faces +z
        std::optional<Bounds> building;
        std::optional<Bounds> crate;  // low enough to shoot over: cover
        float playerYaw = 180.0f;     // 180 looks back toward the soldier at the origin
    };

    explicit Yard(const Setup& setup)
    {
        // A fixed seed keeps hits and misses repeatable, which the timing comparisons between
        // missions depend on.
        world.GetRandom().Seed(11);
        world.Build([&](World& w) {
            GameObject& map = w.CreateRoot("Map");
            auto addBox = [&map](Vec3 centre, Vec3 size) {
                GameObject& box = map.CreateChild("Box");
                box.transform.SetLocalPosition(centre);
                box.AddComponent<BoxCollider>().size = size;
            };
            // The floor is 1 thick and centred at -0.5, so its top lies at y = 0, where the player
            // and the soldier stand.
            addBox({0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
            // Bounds are corners but a box wants centre and size: {-6, 0, 8} to {6, 8, 12} becomes
            // centre {0, 4, 10} and size {12, 8, 4}. An obstacle left unset adds nothing.
            for (const auto& box : {setup.building, setup.crate})
                if (box) addBox((box->min + box->max) * 0.5f, box->max - box->min);
            squad = &map.AddComponent<SoldierSquad>();
            squad->map = &map;

            GameObject& body = w.CreateRoot("Player");
            body.transform.SetLocalPosition(setup.playerAt);
            body.transform.SetLocalEulerAngles({0.0f, setup.playerYaw, 0.0f});
            body.layer = kPlayerLayer;
            player = &body.AddComponent<ShooterPlayer>();
            // The capsule's centre is raised by 1 because the body's own position is at its feet.
            body.AddComponent<CapsuleCollider>().center = {0.0f, 1.0f, 0.0f};
            squad->player = player;

            GameObject& root = w.CreateRoot("Soldier");
            root.transform.SetLocalEulerAngles({0.0f, setup.soldierYaw, 0.0f});
            soldier = &root.AddComponent<EnemySoldier>();
            brain = &root.AddComponent<SoldierBrain>();
            figure = &root.CreateChild("Body").AddComponent<SoldierFigure>();
            brain->squad = squad;
            // The mission number reaches the soldier only through this difficulty, so two yards
            // that differ in mission alone differ here alone.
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
        // The player is in plain view from the first frame, so the time to the first hit includes
        // the whole reaction time and can't be shorter than it.
        const auto firstHit = yard.RunUntil(60.0, [&] { return yard.player->hitPoints < kFullHitPoints; });
        ASSERT_TRUE(firstHit) << "mission " << missions[i];
        EXPECT_EQ(yard.brain->State(), SoldierState::Attack);
        EXPECT_GE(*firstHit, DifficultyFor(missions[i]).reactionTime) << "mission " << missions[i];
        const auto rest = yard.RunUntil(600.0, [&] { return yard.player->hitPoints <= 1.0f; });
        ASSERT_TRUE(rest) << "mission " << missions[i];
        // The second run starts counting at the first hit, so the two times are added to get the
        // whole fight.
        killTime[i] = *firstHit + *rest;
    }
    // The margin is a factor of 1.5: if mission 60 took 10 s, mission 1 would have to take more
    // than 15 s.
    EXPECT_GT(*killTime[0], *killTime[1] * 1.5) << "mission 1 " << *killTime[0] << " s, mission 60 " << *killTime[1];
}

TEST(SoldierFight, APlayerBehindABuildingIsNeverSeenNorHit)
{
    Yard::Setup setup;
    setup.mission = 60;
    // The building spans z 8 to 12 and x -6 to 6, right across the straight line from the soldier
    // at z 0 to the player at z 20.
    setup.building = Bounds{{-6.0f, 0.0f, 8.0f}, {6.0f, 8.0f, 12.0f}};
    Yard yard(setup);
    // Here running out of time is the success: RunUntil returns an empty optional, which reads as
    // false.
    EXPECT_FALSE(yard.RunUntil(30.0, [&] { return yard.player->hitPoints < kFullHitPoints; }));
    EXPECT_EQ(yard.brain->State(), SoldierState::Patrol);
}

TEST(SoldierFight, AShotHeardWithinTheRadiusTurnsASoldierFacingAwayToFight)
{
    struct Case {
        float distance;
        bool alerted;
    };
    // The last two distances sit either side of the hearing radius, 1 inside and 5 outside, so
    // they show that the radius itself decides.
    const Case cases[] = {
        {20.0f, true}, {SoldierSquad::kShotHeard - 1.0f, true}, {SoldierSquad::kShotHeard + 5.0f, false}};
    for (const Case& c : cases) {
        Yard::Setup setup;
        setup.mission = 30;
        setup.playerAt = {0.0f, 0.0f, c.distance};
        // The player is on the +z side, so a yaw of 180 turns the soldier's back to it and leaves
        // hearing as the way to be alerted.
        setup.soldierYaw = 180.0f;
        Yard yard(setup);
        yard.RunUntil(1.0, [] { return false; });
        ASSERT_EQ(yard.brain->State(), SoldierState::Patrol) << "it has its back to the player";
        // The noise is handed straight to the squad, at the player's position, so the player
        // doesn't have to fire.
        yard.squad->Hear({yard.player->Object().Position(), SoldierSquad::kShotHeard});
        const auto attacking = yard.RunUntil(5.0, [&] { return yard.brain->State() == SoldierState::Attack; });
        EXPECT_EQ(attacking.has_value(), c.alerted) << c.distance;
        // Not reaching Attack isn't enough for a shot out of earshot: the soldier must still be on
        // patrol, not in some state between.
        if (!c.alerted) {
            EXPECT_EQ(yard.brain->State(), SoldierState::Patrol) << c.distance;
        }
    }
}

TEST(SoldierFight, EveryShotPlaysTheFireMotion)
{
    Yard yard({});
    int shots = 0;
    int firing = 0;
    yard.brain->onShot.Bind([&] { ++shots; });
    for (int frame = 0; frame < 60 * 10; ++frame) {
        const int before = shots;
        yard.world.Step(kFrame);
        // This adds at most one per frame, so the final equality also requires that no frame holds
        // two shots. The motion is read after the step, in the same frame as the shot.
        if (shots > before) firing += yard.figure->Motion() == FigureMotion::Fire;
    }
    // Without a shot the equality below would hold as 0 == 0 and prove nothing.
    ASSERT_GT(shots, 0);
    EXPECT_EQ(firing, shots);
}

TEST(SoldierFight, HurtItRunsBehindTheCrateHidesLowHoldingFireThenPeeksOutToShoot)
{
    Yard::Setup setup;
    setup.mission = 30;
    // The crate stands 3.2 to 4.8 in front of the soldier, between it and the player at z 20. It
    // is 1.2 high and reaches 0.8 to each side.
    setup.crate = Bounds{{-0.8f, 0.0f, 3.2f}, {0.8f, 1.2f, 4.8f}};
    Yard yard(setup);
    ASSERT_TRUE(yard.RunUntil(5.0, [&] { return yard.brain->State() == SoldierState::Attack; }));
    // The points are lowered directly, with no call that reports damage, so the brain has to react
    // to the lower value itself.
    yard.soldier->hitPoints -= 20.0f;
    ASSERT_TRUE(yard.RunUntil(1.0, [&] { return yard.brain->Cover() == CoverPhase::Hide; }));
    // Behind the crate from the player, low enough for the crate to hide the head.
    ASSERT_TRUE(yard.RunUntil(5.0, [&] { return yard.figure->Object().transform.LocalScale().y < 1.0f; }));
    const Vec3 hidden = yard.soldier->Object().Position();
    // The crate's near face is at z 3.2, so a smaller z is the side away from the player. Above 1
    // shows that the soldier left the origin, and x within 1 keeps it roughly in line with the
    // crate.
    EXPECT_LT(hidden.z, 3.2f);
    EXPECT_GT(hidden.z, 1.0f) << "it went to the crate";
    EXPECT_LT(std::fabs(hidden.x), 1.0f);
    int shotsHidden = 0;
    // The phase is read at the moment of the shot. The binding is made once the soldier is down,
    // so shots fired on the way to the crate don't count.
    yard.brain->onShot.Bind([&] { shotsHidden += yard.brain->Cover() == CoverPhase::Hide; });
    ASSERT_TRUE(yard.RunUntil(5.0, [&] { return yard.brain->Cover() == CoverPhase::Peek; }));
    EXPECT_EQ(shotsHidden, 0);
    EXPECT_FLOAT_EQ(yard.figure->Object().transform.LocalScale().y, 1.0f) << "stands up to peek";
    const float before = yard.player->hitPoints;
    // Going back to Hide marks the end of the peek, so the position read next is still the one it
    // shot from. The crate's half width is 0.8, so moving further than that clears its side.
    ASSERT_TRUE(yard.RunUntil(5.0, [&] { return yard.brain->Cover() == CoverPhase::Hide; }));
    const float movedAside = std::fabs(yard.soldier->Object().Position().x - hidden.x);
    EXPECT_GT(movedAside, 0.8f) << "it stepped out beside the crate";
    EXPECT_LE(yard.player->hitPoints, before);
}

TEST(SoldierFight, FromMission20TheSquadLobsAGrenadeNowAndThenAndItHurtsThePlayer)
{
    struct Case {
        int mission;
        bool throws;
    };
    // 19 and 20 are the two sides of the threshold, and 60 shows that throwing goes on in late
    // missions.
    for (const Case c : {Case{19, false}, Case{20, true}, Case{60, true}}) {
        Yard::Setup setup;
        setup.mission = c.mission;
        setup.playerAt = {0.0f, 0.0f, 14.0f};
        Yard yard(setup);
        yard.player->hitPoints = 10000.0f;  // lives through the shots to see the throws
        int thrown = 0;
        bool hurtByBlast = false;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            yard.world.Step(kFrame);
            yard.world.ForEachActive([&](GameObject& o) {
                // A grenade counts only while its fuse is within 0.01 s of full. A frame lasts
                // about 0.017 s, so one that has burnt for a frame no longer qualifies and isn't
                // counted twice.
                if (auto* g = o.GetComponent<ThrownGrenade>();
                    g && !g->byPlayer && g->FuseLeft() > ThrownGrenade::kFuse - 0.01f)
                    ++thrown;
            });
            // A later bullet can overwrite lastDamage, so it is looked at every frame and a blast
            // once seen is kept.
            hurtByBlast |= yard.player->lastDamage == DamageCause::Grenade;
        }
        EXPECT_EQ(thrown > 0, c.throws) << c.mission;
        if (!c.throws) continue;
        // The extra 1 allows for a first throw that comes before a full interval has passed. With
        // an interval of 12 s, 40 / 12 is cut to 3 and the limit is 4.
        EXPECT_LE(thrown, 1 + static_cast<int>(40.0f / DifficultyFor(c.mission).grenadeEvery))
            << "now and then, not a hail: " << c.mission;
        EXPECT_TRUE(hurtByBlast) << c.mission;
    }
}

TEST(SoldierNotice, ThePlayerHasASignOfASoldierSeenHeardFiringOrHeardClose)
{
    struct Case {
        const char* what;
        Vec3 playerAt;
        float playerYaw;
        std::optional<Bounds> building;
        bool noticed;
    };
    // The wall lies at z 20 to 22, between the soldier at 0 and the player at 60.
    const Bounds wall{{-6.0f, 0.0f, 20.0f}, {6.0f, 8.0f, 22.0f}};
    const Case cases[] = {
        {"in view, nothing between", {0, 0, 60}, 180.0f, {}, true},
        {"looking away", {0, 0, 60}, 0.0f, {}, false},
        {"behind a building", {0, 0, 60}, 180.0f, wall, false},
        {"close, behind the player's back", {0, 0, 9}, 0.0f, {}, true},
    };
    for (const Case& c : cases) {
        Yard::Setup setup;
        setup.playerAt = c.playerAt;
        setup.playerYaw = c.playerYaw;
        setup.soldierYaw = 180.0f;  // its back to the player: it neither sees nor fires
        setup.building = c.building;
        Yard yard(setup);
        yard.RunUntil(1.0, [] { return false; });
        // A negative noticedAt stands for not noticed yet, so time 0 counts as noticed.
        EXPECT_EQ(yard.soldier->noticedAt >= 0.0, c.noticed) << c.what;
        if (c.noticed) {
            EXPECT_LT((yard.soldier->noticedWhere - yard.soldier->Object().Position()).Length(), 1.0f) << c.what;
        }
    }
    // Out of sight but firing: heard.
    Yard::Setup setup;
    setup.playerAt = {0, 0, 30};
    setup.playerYaw = 0.0f;
    Yard yard(setup);
    // The player faces +z here, away from the soldier, which faces it and can shoot. Losing points
    // proves that shots were fired before the sign is checked.
    ASSERT_TRUE(yard.RunUntil(20.0, [&] { return yard.player->hitPoints < kFullHitPoints; }));
    EXPECT_GE(yard.soldier->noticedAt, 0.0);
}

}  // namespace
}  // namespace sl::test
