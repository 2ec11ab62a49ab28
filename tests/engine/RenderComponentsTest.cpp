/*
 * Steps small worlds one frame at a time and checks what the visual components would show:
 * particle counts and places, the figure's motion, and the weapon model's name, offset and kick.
 * Tests create their objects inside world.Build, keep plain pointers to components the world
 * holds, then change game state such as the current weapon, the rounds left or the hit points.
 * Apart from direct calls such as Emit and ShowShot, nothing tells a view about a change, so a
 * step has to come between the change and the check. Particle counts are mostly compared before
 * and after, because earlier effects may still be alive.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "kit/BodyPart.h"
#include "kit/ShooterViews.h"
#include "platform/Colliders.h"
#include "platform/Render.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "platform/FrameRate.h"

namespace sl {
namespace {

constexpr float kFrame = kFrameTime;

// Runs whole frames until the summed time reaches the span, so a part frame is rounded up and a
// span of zero or less steps nothing. The sum is a float and may land one frame either way at an
// exact multiple, so checks made after it need some slack.
void RunFor(Engine& world, float seconds)
{
    for (float t = 0.0f; t < seconds; t += kFrame) world.Step(kFrame);
}

TEST(EffectEmitter, ABurstStaysWithinTheBudgetAndFadesAfterItsLife)
{
    Engine world;
    EffectEmitter* e = nullptr;
    world.Build([&](World& w) { e = &w.CreateRoot("Sparks").AddComponent<EffectEmitter>(); });
    e->budget = 10;
    e->life = 0.5f;
    e->Emit(6);
    // Twelve particles are asked for against a budget of ten, so this burst can add no more than
    // four.
    e->Emit(6);
    EXPECT_EQ(e->Particles().size(), 10u);
    // The 0.6 s outlasts the 0.5 s life, and no rate has been set yet, so nothing refills the
    // list.
    RunFor(world, 0.6f);
    EXPECT_TRUE(e->Particles().empty());

    // Thirty a second over 0.2 s makes six. All of them are younger than the 0.5 s life, so none
    // has gone, and the tolerance of one covers a frame more or less.
    e->rate = 30.0f;
    RunFor(world, 0.2f);
    EXPECT_NEAR(static_cast<double>(e->Particles().size()), 6.0, 1.0);
}

TEST(EffectEmitter, MarksPastTheBudgetReplaceTheOldestAndFaceTheirSurface)
{
    Engine world;
    EffectEmitter* e = nullptr;
    world.Build([&](World& w) { e = &w.CreateRoot("Marks").AddComponent<EffectEmitter>(); });
    e->budget = 3;
    // Without speed a particle stays where it was emitted, so its x tells which Emit call made it.
    e->speed = 0.0f;
    e->look = ParticleLook::Mark;
    // Call i emits at x = i. Five calls into a budget of three leave 2, 3 and 4, oldest at the
    // front. The direction passed has length 2, so the facing of -1 checked below also shows that
    // it is stored at unit length.
    for (int i = 0; i < 5; ++i) e->Emit(1, {static_cast<float>(i), 0, 0}, {0, 0, -2});
    ASSERT_EQ(e->Particles().size(), 3u);
    EXPECT_FLOAT_EQ(e->Particles().front().position.x, 2.0f) << "the two oldest made room";
    EXPECT_FLOAT_EQ(e->Particles().back().position.x, 4.0f);
    EXPECT_FLOAT_EQ(e->Particles().back().facing.z, -1.0f);
}

// Each call of the lambda builds a fresh world, so both runs start from the same random state. If
// Emit drew from the world's generator, the two values read after it would be further along the
// sequence and the vectors would differ.
TEST(EffectEmitter, EffectsLeaveTheGamesRandomNumbersAlone)
{
    auto draws = [](bool emit) {
        Engine world;
        EffectEmitter* e = nullptr;
        world.Build([&](World& w) { e = &w.CreateRoot("Smoke").AddComponent<EffectEmitter>(); });
        if (emit) e->Emit(20);
        // A braced list is evaluated left to right, so the order of the two draws is fixed.
        return std::vector<float>{world.GetRandom().Value(), world.GetRandom().Value()};
    };
    EXPECT_EQ(draws(true), draws(false));
}

// A soldier with its figure on its body, walking a route or standing.
struct FigureTest : ::testing::Test {
    Engine world;
    EnemySoldier* soldier = nullptr;
    SoldierFigure* figure = nullptr;
    GameObject* route = nullptr;

    // The figure is given no pointer to the soldier: being on a child of the soldier's object is
    // the only link between them. The two route points lie 50 apart, far more than the soldier
    // covers in these tests, so he is still on his way when the motion is read.
    void SetUp() override
    {
        world.Build([&](World& w) {
            route = &w.CreateRoot("Route");
            route->CreateChild("A").transform.SetLocalPosition({0, 0, 0});
            route->CreateChild("B").transform.SetLocalPosition({0, 0, 50});
            GameObject& root = w.CreateRoot("Soldier");
            soldier = &root.AddComponent<EnemySoldier>();
            figure = &root.CreateChild("Body").AddComponent<SoldierFigure>();
        });
    }
};

TEST_F(FigureTest, TheMotionFollowsTheSoldier)
{
    struct Case {
        GameObject* route;
        float speed;
        FigureMotion motion;
    };
    // The first two cases share a speed, so only the route separates aiming from walking. The last
    // two share the route, so only the speed separates walking from running.
    const Case cases[] = {
        {nullptr, 1.5f, FigureMotion::Aim},
        {route, 1.5f, FigureMotion::Walk},
        {route, 4.0f, FigureMotion::Run},
    };
    for (const Case& c : cases) {
        soldier->patrolRoute = c.route;
        soldier->walkSpeed = c.speed;
        // One soldier goes through the cases in turn, so this half second also has to cover the
        // change from the previous case's motion.
        RunFor(world, 0.5f);
        EXPECT_EQ(figure->Motion(), c.motion) << c.speed;
    }
}

TEST_F(FigureTest, AHitFlinchesThenTheWalkGoesOnAndDeathIsFinal)
{
    soldier->patrolRoute = route;
    RunFor(world, 0.2f);
    soldier->ApplyDamage(10.0f);
    world.Step(kFrame);
    EXPECT_EQ(figure->Motion(), FigureMotion::Hit);
    // The route is still set, so once the flinch has run its length the walk has to come back by
    // itself.
    RunFor(world, SoldierFigure::kHitLength + 0.1f);
    EXPECT_EQ(figure->Motion(), FigureMotion::Walk);

    soldier->ApplyDamage(500.0f);
    RunFor(world, 1.0f);
    EXPECT_EQ(figure->Motion(), FigureMotion::Death);
    // One second has passed since the fatal damage. A time above 0.9 means the death motion began
    // within the first tenth and has run on since; a restart in a later frame would have set it
    // back.
    EXPECT_GT(figure->MotionTime(), 0.9f) << "the fall is not restarted";
}

// The player's roster with two weapons, and the view and effects that watch it.
struct WeaponViewTest : ::testing::Test {
    Engine world;
    WeaponRoster* roster = nullptr;
    WeaponView* view = nullptr;
    MeshRenderer* model = nullptr;
    ShotEffects* effects = nullptr;
    EffectEmitter* sparks = nullptr;
    EffectEmitter* marks = nullptr;
    EffectEmitter* puffs = nullptr;
    EffectEmitter* blast = nullptr;
    EffectEmitter* dust = nullptr;

    // Builds the roster first, because both the view and the effects are handed a pointer to it.
    // The emitters are stored twice, in ShotEffects and in the fixture, so tests can count
    // particles without going through the effects.
    void SetUp() override
    {
        world.Build([&](World& w) {
            GameObject& weapons = w.CreateRoot("Weapons");
            roster = &weapons.AddComponent<WeaponRoster>();
            for (int n = 0; n < kRosterSize; ++n) {
                GameObject& o = weapons.CreateChild("Weapon" + std::to_string(n));
                // The order of these two children matters: the model is reached by index as
                // Child(1), so Muzzle has to be created first.
                o.CreateChild("Muzzle");
                o.CreateChild("Model");
                auto& slot = o.AddComponent<WeaponSlot>();
                // Only weapons 3 and 6 are owned, so the starting weapon and the one switched to
                // are both real choices. Each slot holds ten rounds, so a test can take one away.
                slot.owned = n == 3 || n == 6;
                slot.bulletsLeft = 10;
                roster->weapons.push_back(&slot);
            }
            roster->currentWeapon = 3;
            GameObject& hand = w.CreateRoot("Hand");
            view = &hand.AddComponent<WeaponView>();
            view->roster = roster;
            model = &hand.AddComponent<MeshRenderer>();
            GameObject& fx = w.CreateRoot("Effects");
            effects = &fx.AddComponent<ShotEffects>();
            effects->roster = roster;
            sparks = effects->sparks = &fx.CreateChild("Sparks").AddComponent<EffectEmitter>();
            marks = effects->marks = &fx.CreateChild("Marks").AddComponent<EffectEmitter>();
            puffs = effects->puffs = &fx.CreateChild("Puffs").AddComponent<EffectEmitter>();
            blast = effects->blastFlash = &fx.CreateChild("Blast").AddComponent<EffectEmitter>();
            dust = effects->dust = &fx.CreateChild("Dust").AddComponent<EffectEmitter>();
            // A long life keeps the marks from running out between the counts a test compares.
            marks->life = 30.0f;
        });
        // The view takes up weapon 3 in this frame; the tests rely on the model already being
        // named when they start.
        world.Step(kFrame);
    }

    // The collider keeps its default size, one unit across, so the face towards a shot along +z
    // lies 0.5 before the given position.
    void AddBox(const char* name, Vec3 at, int layer)
    {
        world.Build([&](World& w) {
            GameObject& o = w.CreateRoot(name);
            o.transform.SetLocalPosition(at);
            o.layer = layer;
            o.AddComponent<BoxCollider>();
        });
    }
};

TEST_F(WeaponViewTest, SwitchingChangesTheModelOutOfSight)
{
    EXPECT_EQ(model->meshName, "Weapon3");
    roster->currentWeapon = 6;
    // The switch has only begun after one frame, so the old name must still be there. The full
    // switch length that follows comes on top of this frame, so the change of model is behind it.
    world.Step(kFrame);
    EXPECT_EQ(model->meshName, "Weapon3") << "still lowering the old one";
    RunFor(world, WeaponView::kSwitchLength);
    EXPECT_EQ(model->meshName, "Weapon6");
    EXPECT_TRUE(model->Enabled());

    // A scoped sniper rifle hides its model: the overlay is the view.
    roster->Current()->Object().Child(1)->SetActive(false);
    world.Step(kFrame);
    EXPECT_FALSE(model->Enabled());
}

TEST_F(WeaponViewTest, AShotKicksTheWeaponBack)
{
    // Gives the weapon time to settle before its rest position is read, since both checks below
    // measure from it.
    RunFor(world, 0.2f);
    const float rest = view->Object().transform.LocalPosition().z;
    // No shot is fired: the view takes a drop in the current weapon's rounds between two frames as
    // the shot.
    --roster->Current()->bulletsLeft;
    world.Step(kFrame);
    EXPECT_LT(view->Object().transform.LocalPosition().z, rest - 0.03f);
    RunFor(world, 0.5f);
    EXPECT_NEAR(view->Object().transform.LocalPosition().z, rest, 0.005f);
}

TEST_F(WeaponViewTest, WhereAShotLandsShowsWhatItHit)
{
    struct Case {
        int layer;
        std::size_t sparks, marks, puffs;
    };
    // A plain surface gives eight sparks and one mark. A hit on the enemy layer gives six puffs
    // and leaves no mark.
    const Case cases[] = {{0, 8, 1, 0}, {kEnemyLayer, 0, 0, 6}};
    float z = 10.0f;
    for (const Case& c : cases) {
        AddBox("Target", {0, 0, z}, c.layer);
        // Particles from the previous case are still in the lists, so only the growth is judged.
        // ShowShot emits at once, and no step is needed before counting.
        const std::size_t sparksBefore = sparks->Particles().size();
        const std::size_t marksBefore = marks->Particles().size();
        const std::size_t puffsBefore = puffs->Particles().size();
        effects->ShowShot({0, 0, z - 5.0f}, {0, 0, 1});
        EXPECT_EQ(sparks->Particles().size() - sparksBefore, c.sparks) << c.layer;
        EXPECT_EQ(marks->Particles().size() - marksBefore, c.marks) << c.layer;
        EXPECT_EQ(puffs->Particles().size() - puffsBefore, c.puffs) << c.layer;
        if (c.marks > 0) {
            // The 0.53 is half the box, 0.5, plus a stand-off of about 0.03 that keeps the mark
            // just in front of the face.
            EXPECT_NEAR(marks->Particles().back().position.z, z - 0.53f, 0.01f) << "on the face";
        }
        // The next box stands at 30 and its shot starts at 25, already beyond the box at 10, so
        // the earlier target can't catch it.
        z += 20.0f;
    }
}

TEST_F(WeaponViewTest, MetalSparksStoneThrowsDustAndTheMarkLiesOnTheFaceHit)
{
    struct Case {
        const char* texture;  // nullptr: no mesh to tell by
        bool meshOnChild;
        std::size_t sparks, dust;
    };
    // Dust replaces sparks for concrete and brick, while metal and a box with no mesh both spark.
    // The brick case has its mesh on a child, so the texture has to be found below the object that
    // carries the collider.
    const Case cases[] = {
        {nullptr, false, 8, 0},
        {"textures/metal", false, 8, 0},
        {"textures/concrete", false, 0, 6},
        {"textures/brick", true, 0, 6},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        world.Build([&](World& w) {
            GameObject& o = w.CreateRoot("Wall");
            o.transform.SetLocalPosition({x, 0, 10});
            o.AddComponent<BoxCollider>();
            if (c.texture) {
                GameObject& look = c.meshOnChild ? o.CreateChild("Look") : o;
                look.AddComponent<MeshRenderer>().material.texture = c.texture;
            }
        });
        const std::size_t sparksBefore = sparks->Particles().size();
        const std::size_t dustBefore = dust->Particles().size();
        // At a slant: the mark still sits out along the face's normal, not back along the shot.
        effects->ShowShot({x - 2.0f, 0, 7.0f}, Vec3{2.0f, 0, 2.5f}.Normalized());
        // The first case streams a null texture into the message, which gtest prints as (null).
        EXPECT_EQ(sparks->Particles().size() - sparksBefore, c.sparks) << c.texture;
        EXPECT_EQ(dust->Particles().size() - dustBefore, c.dust) << c.texture;
        const Particle& mark = marks->Particles().back();
        // The shot starts 2 to the left and 2.5 before the face and moves by (2, 2.5), so it meets
        // the face exactly at x. Standing off along the normal takes the whole distance from z;
        // going back along the slant would take only about 0.78 of it, which the tolerance of
        // 0.001 would catch.
        EXPECT_NEAR(mark.position.z, 9.5f - ShotEffects::kMarkStandOff, 0.001f) << c.texture;
        EXPECT_NEAR(mark.position.x, x, 0.02f) << c.texture;
        x += 5.0f;
    }
}

// A roster that reloads while the case says so, as the kit's does while a reload runs.
struct HeldReload : WeaponRoster {
    bool on = false;
    // Overriding the answer lets a test start and end a reload between two frames, without the
    // roster's own timing.
    bool Reloading() const override { return on; }
};

TEST(WeaponReload, TheLoosePartsMoveThroughTheReloadAndComeBackToRest)
{
    struct Case {
        int weapon;
        float progress;
        float looseY, looseX;  // the loose part's offset expected, roughly
        bool shell;
    };
    const Case cases[] = {
        {4, 0.45f, -0.32f, 0.0f, false},    // the rifle's magazine is out, below
        {4, 0.7f, -0.16f, 0.0f, false},     // on its way back up
        {7, 0.5f, -0.01f, -0.045f, false},  // the revolver's cylinder swung out to the left
        {2, 0.2f, 0.0f, 0.0f, true},        // the pump gun takes a shell
    };
    for (const Case& c : cases) {
        Engine world;
        HeldReload* roster = nullptr;
        WeaponView* view = nullptr;
        MeshRenderer* mesh = nullptr;
        world.Build([&](World& w) {
            GameObject& weapons = w.CreateRoot("Weapons");
            roster = &weapons.AddComponent<HeldReload>();
            // Slots are made up to and including the tested weapon, so its index in the roster
            // equals its number.
            for (int n = 0; n <= c.weapon; ++n) {
                GameObject& o = weapons.CreateChild("Weapon" + std::to_string(n));
                o.CreateChild("Muzzle");
                o.CreateChild("Model");
                auto& slot = o.AddComponent<WeaponSlot>();
                slot.owned = true;
                slot.bulletsLeft = 5;
                slot.ballistics.reloadTime = 2.0f;
                roster->weapons.push_back(&slot);
            }
            roster->firstWeapon = roster->currentWeapon = c.weapon;
            GameObject& hand = w.CreateRoot("Hand");
            view = &hand.AddComponent<WeaponView>();
            view->roster = roster;
            mesh = &hand.AddComponent<MeshRenderer>();
        });
        // The view takes up the weapon before the reload begins, so the offsets measured belong to
        // the reload alone.
        world.Step(kFrame);
        // With a reload time of two seconds, one frame is worth kFrame / 2 of progress, so the
        // loop stops within one frame's share of the wanted point. It has no other way out and
        // depends on progress growing while the reload is held on.
        roster->on = true;
        while (view->ReloadProgress() + kFrame / 2.0f < c.progress) world.Step(kFrame);
        EXPECT_NEAR(mesh->looseOffset.y, c.looseY, 0.03f) << c.weapon << " at " << c.progress;
        EXPECT_NEAR(mesh->looseOffset.x, c.looseX, 0.005f) << c.weapon << " at " << c.progress;
        EXPECT_EQ(mesh->shellShown, c.shell) << c.weapon << " at " << c.progress;
        // Everything has to be back at rest one frame after the reload ends, with no easing.
        roster->on = false;
        world.Step(kFrame);
        EXPECT_EQ(view->ReloadProgress(), 0.0f);
        EXPECT_FLOAT_EQ(mesh->looseOffset.Length(), 0.0f) << c.weapon << ": back at rest";
        EXPECT_FALSE(mesh->shellShown);
    }
}

TEST_F(WeaponViewTest, AGrenadeIsDrawnInFlightAndBlowsUpWhereItWentOff)
{
    EffectEmitter* arc = nullptr;
    GameObject* grenade = nullptr;
    world.Build([&](World& w) {
        arc = effects->grenadeArc = &w.CreateRoot("Arc").AddComponent<EffectEmitter>();
        // The effects know a grenade by its object's name. This one has a collider and no grenade
        // component, so the test decides when it moves and when it goes.
        grenade = &w.CreateRoot(ShotEffects::kGrenadeName);
        grenade->transform.SetLocalPosition({3, 1, 7});
        grenade->AddComponent<SphereCollider>();
    });
    RunFor(world, 0.3f);
    // The test added no renderer, so the sphere found here was put on by the effects.
    const MeshRenderer* look = grenade->GetComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->primitive, Primitive::Sphere);
    EXPECT_GE(arc->Particles().size(), 5u) << "a trail behind it";
    EXPECT_TRUE(blast->Particles().empty());

    // The step after the move lets the effects see the new place. Once the object is gone, that
    // last seen position is all they have to put the blast at.
    grenade->transform.SetLocalPosition({4, 0.1f, 9});
    world.Step(kFrame);
    grenade->Destroy();
    // Two frames leave room for the object's removal and for the effects to find it missing.
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_FALSE(blast->Particles().empty());
    EXPECT_NEAR(blast->Particles().front().position.z, 9.0f, 0.5f) << "where it lay";
    world.Step(kFrame);
    const std::size_t after = blast->Particles().size();
    world.Step(kFrame);
    // The blast's particles may only fade from here on. A blast repeated while the grenade stays
    // missing would raise the count.
    EXPECT_LE(blast->Particles().size(), after) << "one blast, not one a frame";
}

TEST(FigureWounds, AShotIsMarkedWhereItLandedAndABlastOnThePartItReached)
{
    Engine world;
    GameObject* body = nullptr;
    SoldierFigure* figure = nullptr;
    world.Build([&](World& w) {
        GameObject& root = w.CreateRoot("Soldier");
        // Moving and turning the soldier makes world and body coordinates differ, so a wound kept
        // in the wrong space would miss the expected point by far.
        root.transform.SetLocalPosition({10, 0, 5});
        root.transform.SetLocalEulerAngles({0, 90, 0});
        auto& soldier = root.AddComponent<EnemySoldier>();
        body = &root.CreateChild("Body");
        figure = &body->AddComponent<SoldierFigure>();
        GameObject& head = body->CreateChild("Head");
        head.transform.SetLocalPosition({0, 1.65f, 0});
        auto& part = head.AddComponent<BodyPart>();
        part.soldier = &soldier;
        part.zone = HitZone::Head;
    });
    world.Step(kFrame);
    struct Case {
        bool explosion;
        Vec3 point;  // in the body's space
        Vec3 marked;
    };
    // Both hits are dealt to the head. The shot's wound keeps the point given, while the blast's
    // point three units ahead is ignored and the wound goes to the head's own position, 1.65 up.
    const Case cases[] = {
        {false, {0.1f, 1.7f, 0.15f}, {0.1f, 1.7f, 0.15f}},
        {true, {0.0f, 1.0f, 3.0f}, {0.0f, 1.65f, 0.0f}},  // a blast has no point: the part's middle
    };
    for (const Case& c : cases) {
        DamageSource source{true, {}, c.explosion};
        // The case's point is in the body's space but damage carries a world point, so it is
        // converted here and the figure has to convert it back.
        source.point = body->transform.TransformPoint(c.point);
        DealDamage(*body->Parent(), HitZone::Head, 5.0f, source);
        world.Step(kFrame);
        ASSERT_FALSE(figure->Wounds().empty());
        const FigureWound& w = figure->Wounds().back();
        EXPECT_EQ(w.part, FigurePart::Head);
        EXPECT_LT((w.point - c.marked).Length(), 0.01f) << c.explosion;
        EXPECT_EQ(figure->Motion(), FigureMotion::Hit);
    }
    // One wound for each hit, and the frames stepped in between added none.
    EXPECT_EQ(figure->Wounds().size(), 2u);
}

}  // namespace
}  // namespace sl
