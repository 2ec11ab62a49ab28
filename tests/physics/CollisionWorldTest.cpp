/*
 * Checks the collision world by building small scenes, stepping them and asking where rays,
 * overlaps, rigid bodies and characters end up. CollisionScene holds an Engine and helpers that
 * add boxes, a floor and a character; CollisionWorldTest wraps it as a fixture, while tests that
 * compare several cases make a fresh scene for each. Expected numbers come from the geometry, such
 * as a box's half width taken off its distance. Some tests ask right after a move and others after
 * a step, because both must see the new positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/World.h"
#include "platform/FrameRate.h"

namespace sl {
namespace {

constexpr float kStep = kFrameTime;

struct CollisionScene {
    Engine world;

    // The position is the box's centre and size its full width on each axis. The returned object
    // belongs to the world.
    GameObject& Box(const std::string& name, Vec3 position, Vec3 size, Vec3 euler = {}, int layer = 0)
    {
        GameObject& o = world.CreateRoot(name);
        o.transform.SetLocalPosition(position);
        o.transform.SetLocalEulerAngles(euler);
        o.layer = layer;
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    // Centred at -0.5 and one high, so its top is at y = 0 and a character standing on it has its
    // feet at 0.
    GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }
    CharacterController& Character(Vec3 feet)
    {
        GameObject& o = world.CreateRoot("Character");
        o.transform.SetLocalPosition(feet);
        auto& c = o.AddComponent<CharacterController>();
        // Lifts the capsule by one above the object, so the object's position marks the feet.
        c.center = {0, 1, 0};
        return c;
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    // Moves the character at `velocity` for `seconds`, falling under a steady pull when airborne.
    void Walk(CharacterController& c, Vec3 velocity, float seconds)
    {
        float fall = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            world.Step(kStep);
            // On the ground a small downward speed keeps pressing the character to the floor, so
            // the next move finds it again. In the air the speed grows by 20 per second.
            // IsGrounded tells of the previous Move here.
            fall = c.IsGrounded() ? -1.0f : fall - 20.0f * kStep;
            // Move takes a distance, not a speed, hence the factor kStep.
            c.Move((velocity + Vec3{0, fall, 0}) * kStep);
        }
    }
};

struct CollisionWorldTest : CollisionScene, ::testing::Test {};

TEST_F(CollisionWorldTest, RaysFindTheNearestShapeWithItsPointNormalAndDistance)
{
    Box("Turned", {0, 0, 10}, {2, 2, 2}, {0, 45, 0});
    GameObject& ball = world.CreateRoot("Ball");
    ball.transform.SetLocalPosition({5, 0, 0});
    ball.AddComponent<SphereCollider>().radius = 1.0f;
    GameObject& ramp = world.CreateRoot("Ramp");
    auto& mesh = ramp.AddComponent<MeshCollider>();
    // The triangle lies flat at y = 0 in its own space. The object's move to -1 puts it 6 below
    // the ray that starts at 5.
    mesh.vertices = {{-5, 0, -20}, {5, 0, -20}, {0, 0, -30}};
    mesh.indices = {0, 1, 2};
    ramp.transform.SetLocalPosition({0, -1, 0});
    GameObject& pillar = world.CreateRoot("Pillar");
    pillar.transform.SetLocalPosition({-6, 0, 0});
    auto& capsule = pillar.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    // The height includes both round ends: the top is at 2, so a ray down from 5 travels 3. From
    // the side the ray stops at 6 - 0.5 = 5.5.
    capsule.height = 4.0f;

    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        const char* hit;
        float distance;
        Vec3 normal;
    };
    // A box two wide turned by 45 degrees reaches √2 from its centre, so its edge is about 8.59
    // away instead of 9.
    const float corner = 10.0f - std::sqrt(2.0f);  // the turned box shows its edge
    const Case cases[] = {
        {"turned box edge first", {0, 0, 0}, {0, 0, 1}, "Turned", corner, {}},
        {"sphere", {0, 0, 0}, {1, 0, 0}, "Ball", 4.0f, {-1, 0, 0}},
        {"triangle mesh from above", {0, 5, -25}, {0, -1, 0}, "Ramp", 6.0f, {0, 1, 0}},
        {"capsule's side", {0, 0, 0}, {-1, 0, 0}, "Pillar", 5.5f, {1, 0, 0}},
        {"capsule's cap", {-6, 5, 0}, {0, -1, 0}, "Pillar", 3.0f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto hit = world.Raycast(c.origin, c.direction, 100);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider->Object().Name(), c.hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.name;
        const Vec3 expected = c.origin + c.direction * c.distance;
        EXPECT_NEAR((hit->point - expected).Length(), 0.0f, 2e-3f) << c.name;
        // An empty normal means it isn't checked: on the edge of the turned box either face's
        // normal could be returned.
        if (c.normal == Vec3{}) continue;
        EXPECT_NEAR(hit->normal.Dot(c.normal), 1.0f, 1e-3f) << c.name;
    }
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, corner - 0.01f)) << "short of the box";
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, 100)) << "nothing behind";
    // A ray that starts inside a shape leaves it unhit and finds what lies beyond.
    const auto out = world.Raycast({5, 0, 0}, {-1, 0, 0}, 100);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->collider->Object().Name(), "Pillar");
}

// Zone, Enemy and Wall stand in line, nearest first. Each query leaves out a different part of
// them, so the name returned tells which filter was applied.
TEST_F(CollisionWorldTest, RaysSkipMaskedLayersAndTriggersUnlessAskedAndSeeObjectsWhereTheyMovedTo)
{
    GameObject& zone = Box("Zone", {0, 0, 3}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& enemy = Box("Enemy", {0, 0, 8}, {1, 1, 1}, {}, 13);
    Box("Wall", {0, 0, 12}, {4, 4, 1});

    auto name = [](const std::optional<RaycastHit>& h) { return h ? h->collider->Object().Name() : "nothing"; };
    EXPECT_EQ(name(world.Raycast({0, 0, 0}, {0, 0, 1}, 100)), "Enemy");
    EXPECT_EQ(name(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, AllLayers, true)), "Zone");
    EXPECT_EQ(name(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~LayerBit(13))), "Wall");

    enemy.SetPosition({0, 0, 5});  // moved between two rays of one frame
    const auto moved = world.Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(moved);
    // The enemy is now centred at 5 and its near face is at 4.5. No step runs between the rays, so
    // the ray itself must pick up the move.
    EXPECT_NEAR(moved->distance, 4.5f, 1e-3f);
    enemy.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(name(world.Raycast({0, 0, 0}, {0, 0, 1}, 100)), "Wall");
}

// Only what moved is placed again between rays: a move of any ancestor counts, however
// often the chain is moved and read in between, and a collider gone since it moved is forgotten.
TEST_F(CollisionWorldTest, RaysSeeCollidersWhoseAncestorsMovedAndForgetThoseGoneSinceTheyMoved)
{
    GameObject& truck = world.CreateRoot("Truck");
    GameObject& bed = truck.CreateChild("Bed");
    GameObject& crate = bed.CreateChild("Crate");
    crate.AddComponent<BoxCollider>().size = {1, 1, 1};
    GameObject& barrel = Box("Barrel", {0, 0, 20}, {1, 1, 1});
    // The ray starts at z = -10 and the crate's near face is half a unit before its centre, so the
    // distance is the crate's z plus 9.5. A miss gives -1.
    auto distance = [this] {
        const auto hit = world.Raycast({0, 0, -10}, {0, 0, 1}, 100);
        return hit ? hit->distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 9.5f, 1e-3f);

    // The moves add up from case to case, so their order matters. After the third, the truck is at
    // -3 and the bed at 2, which puts the crate at -1 and gives 8.5.
    struct Case {
        const char* move;
        std::function<void()> apply;
        float distance;
    };
    const Case cases[] = {
        {"the root",
         [&] {
             truck.SetPosition({0, 0, 4});
         },
         13.5f},
        {"the root, read, then the middle",
         [&] {
             // The crate's position is read between the two moves on purpose: a move made after a
             // read must be noticed as well.
             truck.SetPosition({0, 0, 2});
             (void)crate.Position();
             bed.transform.SetLocalPosition({0, 0, 1});
         },
         12.5f},
        {"the middle, read, then the root again",
         [&] {
             bed.transform.SetLocalPosition({0, 0, 2});
             (void)bed.Position();
             truck.SetPosition({0, 0, -3});
         },
         8.5f},
        {"the collider's own object",
         [&] {
             crate.transform.SetLocalPosition({0, 0, -1});
         },
         7.5f},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_NEAR(distance(), c.distance, 1e-3f) << c.move;
        // Asked again after a step, since the step also brings colliders up to date and must not
        // lose or repeat the move.
        Steps(1);
        EXPECT_NEAR(distance(), c.distance, 1e-3f) << c.move << ", after a step";
    }

    // Moved and destroyed in one frame's updates, so it is gone before the collision world
    // catches up with the move.
    struct MoveAndGo : Component {
        // The move comes before Destroy in the same Update, so the collider is both moved and gone
        // when the step deals with moved ones.
        void Update() override
        {
            Object().transform.SetLocalPosition({0, 0, 100});
            Object().Destroy();
        }
    };
    crate.AddComponent<MoveAndGo>();
    Steps(1);
    // One more move after the crate has gone, so the list of moved colliders is used again. The
    // barrel at 15 then gives 15 + 9.5 = 24.5.
    barrel.SetPosition({0, 0, 15});
    Steps(1);
    EXPECT_EQ(bed.ChildCount(), 0u);
    EXPECT_NEAR(distance(), 24.5f, 1e-3f);
}

// A collider moved a little every frame is seen exactly where it is, its edges included, whether or
// not rigid bodies are stepping beside it.
TEST(CollisionWorld, RaysFindTheEdgesOfAColliderMovedInSmallSteps)
{
    for (const bool bodies : {false, true}) {
        CollisionScene scene;
        if (bodies) {
            // Far away from the rays: it is there to have a rigid body stepping, not to be hit.
            GameObject& crate = scene.world.CreateRoot("Falling crate");
            crate.transform.SetLocalPosition({50, 50, 0});
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<Rigidbody>();
        }
        GameObject& cart = scene.Box("Cart", {0, 0, 10}, {1, 1, 1});
        auto hits = [&](float x) {
            const auto hit = scene.world.Raycast({x, 0, 0}, {0, 0, 1}, 100);
            return hit && &hit->collider->Object() == &cart;
        };
        for (int i = 1; i <= 40; ++i) {
            // Moves right in steps of 0.05 up to x = 1, then jumps to -1.05 and goes on left to
            // -2. Small steps and one large jump are both covered.
            const float x = 0.05f * static_cast<float>(i) * (i > 20 ? -1.0f : 1.0f);
            cart.SetPosition({x, 0, 10});
            for (const float edge : {-1.0f, 1.0f}) {
                // The cart is half a unit wide on either side, so 0.49 must hit and 0.51 must
                // miss. An error in its place of just over 0.01 would fail one of the two.
                EXPECT_TRUE(hits(x + 0.49f * edge)) << (bodies ? "bodies, " : "") << "step " << i << " inside " << edge;
                EXPECT_FALSE(hits(x + 0.51f * edge)) << (bodies ? "bodies, " : "") << "step " << i << " past " << edge;
            }
            scene.Steps(1);
        }
    }
}

// The centre of Near is at 1.2, outside the sphere, but its side at 0.7 reaches in. The names are
// compared as a list, so their order counts too.
TEST_F(CollisionWorldTest, OverlapSphereListsWhatReachesIntoIt)
{
    Box("Near", {1.2f, 0, 0}, {1, 1, 1});
    Box("Far", {5, 0, 0}, {1, 1, 1});
    Box("Other layer", {0, 1.2f, 0}, {1, 1, 1}, {}, 5);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->Object().Name());
        return n;
    };
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"Near", "Other layer"}));
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 1.0f, ~LayerBit(5))), (std::vector<std::string>{"Near"}));
}

TEST_F(CollisionWorldTest, TriggersHearRigidBodiesButNotStaticColliders)
{
    GameObject& zone = Box("Zone", {0, 1, 0}, {4, 2, 4});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    // Keeps enters and exits in the order they came, so a repeated enter or an early exit would
    // show in the list.
    struct Counter : Component {
        std::vector<std::string> heard;
        void OnTriggerEnter(Collider& c) override { heard.push_back("enter " + c.Object().Name()); }
        void OnTriggerExit(Collider& c) override { heard.push_back("exit " + c.Object().Name()); }
    };
    auto& counter = zone.AddComponent<Counter>();
    Floor();
    Box("Crate", {0, 1, 0}, {1, 1, 1});  // inside, but static
    GameObject& ball = world.CreateRoot("Ball");
    ball.transform.SetLocalPosition({0, 6, 0});
    ball.AddComponent<SphereCollider>().radius = 0.25f;
    ball.AddComponent<Rigidbody>();
    // Time for the ball to fall from 6 into the zone and rest on the floor inside it. It must be
    // reported once, and the floor and the crate never.
    Steps(120);
    EXPECT_EQ(counter.heard, (std::vector<std::string>{"enter Ball"}));
    // Moved out in one jump, so the exit has to come from the next step finding the contact gone.
    ball.SetPosition({20, 1, 0});
    Steps(1);
    EXPECT_EQ(counter.heard.back(), "exit Ball");
}

TEST_F(CollisionWorldTest, ARigidBodyFallsBouncesByItsBouncinessAndFallsAsleep)
{
    Floor();
    // The balls are dropped five apart so that they don't touch each other, and they differ in
    // bounciness alone.
    auto drop = [&](const std::string& name, float x, float bounciness) -> Rigidbody& {
        GameObject& o = world.CreateRoot(name);
        o.transform.SetLocalPosition({x, 3, 0});
        o.AddComponent<SphereCollider>().radius = 0.2f;
        auto& body = o.AddComponent<Rigidbody>();
        body.bounciness = bounciness;
        return body;
    };
    Rigidbody& dead = drop("Dead", 0, 0.0f);
    Rigidbody& lively = drop("Lively", 5, 0.8f);
    float deadPeak = 0.0f, livelyPeak = 0.0f;
    bool livelyLanded = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // The highest point after first touching the floor.
        if (lively.Velocity().y > 0.0f) livelyLanded = true;
        // Counting starts once the ball has moved upward. Otherwise its starting height of 3 would
        // pass for the bounce.
        if (livelyLanded) livelyPeak = std::max(livelyPeak, lively.Object().Position().y);
        // The first 61 steps are left out so that the fall from 3 isn't taken for a bounce.
        if (i > 60) deadPeak = std::max(deadPeak, dead.Object().Position().y);
    }
    EXPECT_NEAR(dead.Object().Position().y, 0.2f, 0.05f) << "rests on the floor";
    EXPECT_LT(deadPeak, 0.3f);
    EXPECT_GT(livelyPeak, 1.0f) << "bounces back up";
    // A long wait, because a body falls asleep only after it has been at rest for a while.
    Steps(600);
    EXPECT_TRUE(dead.IsSleeping());
    dead.AddImpulse({0, 5, 0});
    EXPECT_FALSE(dead.IsSleeping());
    Steps(10);
    EXPECT_GT(dead.Object().Position().y, 0.5f) << "an impulse wakes it and throws it up";
}

// The crate starts clear of the floor with a spin about z, so after ten steps its turn comes from
// the spin and has to be copied to the object's rotation.
TEST_F(CollisionWorldTest, AThrownBoxTurnsItsObject)
{
    Floor();
    GameObject& o = world.CreateRoot("Crate");
    o.transform.SetLocalPosition({0, 2, 0});
    o.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& body = o.AddComponent<Rigidbody>();
    body.SetAngularVelocity({0, 0, 5});
    Steps(10);
    EXPECT_GT(AngleBetween(o.transform.Rotation(), Quat{}), 20.0f);
}

TEST_F(CollisionWorldTest, TheCharacterLandsStandsAndReportsItsVelocity)
{
    Floor();
    CharacterController& c = Character({0, 2, 0});
    Walk(c, {}, 1.5f);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(c.Object().Position().y, 0.0f, 0.05f);
    // One second at 4 per second ends near x = 4. The margin of 0.15 leaves room for Walk cutting
    // the time down to whole steps.
    Walk(c, {4, 0, 0}, 1.0f);
    EXPECT_TRUE(c.IsGrounded());
    // Velocity is per second, although Move was given the distance of a single step.
    EXPECT_NEAR(c.Velocity().x, 4.0f, 0.05f);
    EXPECT_NEAR(c.Object().Position().x, 4.0f, 0.15f);
}

TEST_F(CollisionWorldTest, TheCharacterSlidesAlongAWallItRunsIntoAtAnAngle)
{
    Floor();
    Box("Wall", {0, 1, 3}, {20, 2, 1});  // its face at z = 2.5
    CharacterController& c = Character({0, 0, 0});
    Walk(c, {3, 0, 3}, 2.0f);
    const Vec3 p = c.Object().Position();
    // The radius keeps the character's centre away from the wall's face. Without the wall it would
    // have gone about 6 in both directions; along x it still must.
    EXPECT_NEAR(p.z, 2.5f - c.radius, 0.05f) << "stopped at the wall";
    EXPECT_GT(p.x, 5.0f) << "kept sliding sideways";
    EXPECT_TRUE(c.Flags() & CollidedSides);
}

// Each case has either a step or a ramp, and 0 means it is absent. Both begin at x = 2, so a
// character that can't climb must stay short of that.
TEST(CharacterController, ClimbsStepsUpToItsStepOffsetAndSlopesUpToItsLimit)
{
    struct Case {
        const char* name;
        float stepHeight;  // a step from x = 2 on, or
        float slope;       // a ramp rising from x = 2, in degrees
        bool climbs;
    };
    const Case cases[] = {
        {"low step", 0.2f, 0, true},
        {"high step", 0.6f, 0, false},
        {"gentle ramp", 0, 30, true},
        {"steep ramp", 0, 60, false},
    };
    for (const Case& k : cases) {
        CollisionScene scene;
        scene.Floor();
        // Half the step's height as its centre puts the bottom on the floor and the top at
        // stepHeight. Eight wide around x = 6, it begins at 2.
        if (k.stepHeight > 0) scene.Box("Step", {6, k.stepHeight * 0.5f, 0}, {8, k.stepHeight, 4});
        if (k.slope > 0) {
            const float a = k.slope * kDegToRad;
            // The box turns about its centre, so the centre is moved half its length, 5, up along
            // the slope from x = 2. Taking off 0.1, half its thickness, brings the upper side to
            // the floor at its foot.
            scene.Box("Ramp", {2 + 5 * std::cos(a), 5 * std::sin(a) - 0.1f, 0}, {10, 0.2f, 4}, {0, 0, k.slope});
        }
        CharacterController& c = scene.Character({0, 0, 0});
        // Settles on the floor first, since it has to be grounded before it can climb.
        scene.Walk(c, {}, 0.2f);
        scene.Walk(c, {3, 0, 0}, 2.0f);
        const Vec3 p = c.Object().Position();
        if (k.climbs) {
            // The low step lifts the character to 0.2, so 0.15 tells climbing from standing even
            // with a small error.
            EXPECT_GT(p.y, 0.15f) << k.name;
            EXPECT_GT(p.x, 3.0f) << k.name;
        } else {
            EXPECT_LT(p.y, 0.15f) << k.name;
            EXPECT_LT(p.x, 2.0f) << k.name;
        }
    }
}

TEST_F(CollisionWorldTest, TheCharacterStopsUnderACeilingAndTakesUpANewHeight)
{
    Floor();
    Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at 3
    CharacterController& c = Character({0, 0, 0});
    Walk(c, {}, 0.2f);
    // Asks for 2 but has room for 1: the capsule is 2 high and the ceiling is at 3, so the feet
    // stop at 1.
    c.Move({0, 2, 0});
    EXPECT_TRUE(c.Flags() & CollidedAbove);
    EXPECT_NEAR(c.Object().Position().y, 1.0f, 0.05f) << "the capsule's top met the ceiling";

    // A shorter capsule fits further up.
    c.height = 1.0f;
    // The centre goes down to half the new height so that the capsule's bottom stays at the feet.
    // With its top now 1 above them, the feet can rise to 2.
    c.center = {0, 0.5f, 0};
    c.Move({0, 2, 0});
    EXPECT_NEAR(c.Object().Position().y, 2.0f, 0.05f);
}

// The character has no Rigidbody, yet its moves must raise contacts. The zone spans x from 4 to 6
// and the walk ends near 5, inside it, so the trigger must not stop it.
TEST_F(CollisionWorldTest, TheCharacterRaisesTriggerContactsAsItMoves)
{
    Floor();
    GameObject& zone = Box("Zone", {5, 1, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    struct Stays : Component {
        int stays = 0;
        void OnTriggerStay(Collider&) override { ++stays; }
    };
    auto& stays = zone.AddComponent<Stays>();
    CharacterController& c = Character({0, 0, 0});
    Walk(c, {}, 0.2f);
    Walk(c, {5, 0, 0}, 1.0f);
    EXPECT_GT(stays.stays, 0) << "it passes through the trigger";
    EXPECT_GT(c.Object().Position().x, 4.5f);
}

// A character standing on the ground moves the same way every frame; whatever changes around it,
// its next move comes out as a fresh character's at the same place would.
TEST(CharacterController, StandingStillItMeetsWhatChangedAroundItAsAFreshOneWould)
{
    struct Case {
        const char* name;
        std::function<void(CollisionScene&)> change;
    };
    auto find = [](CollisionScene& s, const char* name) -> GameObject& { return *s.world.Find(name); };
    const Case cases[] = {
        {"nothing", [](CollisionScene&) {}},
        {"the ground taken away",
         [&](CollisionScene& s) { find(s, "Floor").GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"the ground raised under it",
         [&](CollisionScene& s) {
             // Raises the floor's top from 0 to 0.2, so the feet are now below the surface.
             find(s, "Floor").SetPosition({0, -0.3f, 0});
         }},
        {"the ground lowered a little",
         [&](CollisionScene& s) {
             // The top drops by 0.01, a gap small enough that a remembered ground contact could
             // wrongly seem to hold still.
             find(s, "Floor").SetPosition({0, -0.51f, 0});
         }},
        {"the ground tipped too steep",
         [&](CollisionScene& s) {
             find(s, "Floor").transform.SetLocalEulerAngles({0, 0, 60});
         }},
        {"a crate pushed into its side",
         [&](CollisionScene& s) {
             // The crate's near face is now at x = 0.3, and in the next case at 0.7. One pushes
             // into the character while the other just comes close.
             find(s, "Crate").SetPosition({0.8f, 1, 0});
         }},
        {"a crate moved near it",
         [&](CollisionScene& s) {
             find(s, "Crate").SetPosition({1.2f, 1, 0});
         }},
        {"a crate moved far off",
         [&](CollisionScene& s) {
             find(s, "Crate").SetPosition({20, 1, 0});
         }},
        {"its skin made thicker",
         [&](CollisionScene& s) { s.world.Find("Character")->GetComponent<CharacterController>()->skinWidth = 0.2f; }},
    };
    // The same distance Walk gives a grounded character without speed, so the last move looks just
    // like those before it.
    const Vec3 still{0, -1.0f * kStep, 0};
    auto build = [](CollisionScene& s) {
        s.Floor();
        s.Box("Crate", {6, 1, 0}, {1, 2, 1});
    };
    for (const Case& k : cases) {
        CollisionScene settled;
        build(settled);
        CharacterController& c = settled.Character({0, 0.5f, 0});
        // Lands from 0.5 and then repeats the same move for the rest of the second, so anything it
        // keeps from one move to the next is in place before the change.
        settled.Walk(c, {}, 1.0f);
        ASSERT_TRUE(c.IsGrounded()) << k.name;
        k.change(settled);
        // Gives the world a step after the change, as it would have between two frames, before the
        // character moves.
        settled.Steps(1);
        c.Move(still);

        CollisionScene fresh;
        build(fresh);
        CharacterController& f = fresh.Character({0, 0.5f, 0});
        // The change is made before this character has ever moved, so it has nothing remembered
        // from the old surroundings.
        k.change(fresh);
        f.Object().SetPosition(c.Object().Position());
        fresh.Steps(1);
        // The same start: where the settled one stood before its last move.
        f.Object().SetPosition(c.Object().Position() - c.Velocity() * kStep);
        // Both have now made the same move from the same place in the same scene. Position,
        // grounding and flags must agree, or the settled one used something out of date.
        f.Move(still);
        EXPECT_NEAR((c.Object().Position() - f.Object().Position()).Length(), 0.0f, 1e-5f) << k.name;
        EXPECT_EQ(c.IsGrounded(), f.IsGrounded()) << k.name;
        EXPECT_EQ(c.Flags(), f.Flags()) << k.name;
    }
}

}  // namespace
}  // namespace sl
