/*
 * Checks how transforms combine down a parent and child chain, and how Euler angles and rotations
 * convert into each other. Local values are set on one object and world values read from another,
 * then the same numbers are taken back through the inverse calls. The expected values fix the
 * conventions: yaw 90 turns +z to +x, pitch 90 turns +z down, and scale applies before rotation
 * and rotation before position.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/World.h"

namespace sl {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// The member order matters: the parent is created in the world and the child in the parent, each
// by an initialiser that needs the one before it.
struct TransformTest : ::testing::Test {
    Engine world;
    GameObject& parent = world.CreateRoot("Parent");
    GameObject& child = parent.CreateChild("Child");
};

TEST_F(TransformTest, AChildIsPlacedThroughItsParentsTurnScaleAndPosition)
{
    struct Case {
        const char* name;
        Vec3 parentPosition;
        Vec3 parentEuler;
        Vec3 parentScale;
        Vec3 childLocal;
        Vec3 expectedWorld;
    };
    // For "scale then turn then move", (0, 0, 1) is scaled to (0, 0, 3), turned by yaw 90 to (3,
    // 0, 0) and moved to (8, 0, 0). In the last case pitch takes up to ahead and yaw then takes
    // ahead to +x; the other order would end at (0, 0, 1).
    const Case cases[] = {
        {"plain offset", {1, 2, 3}, {}, {1, 1, 1}, {0, 0, 1}, {1, 2, 4}},
        {"yaw 90 takes ahead to +x", {}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {"yaw -90 takes ahead to -x", {}, {0, -90, 0}, {1, 1, 1}, {0, 0, 1}, {-1, 0, 0}},
        {"pitch 90 takes ahead down", {}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
        {"roll 90 takes right up", {}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"scale then turn then move", {5, 0, 0}, {0, 90, 0}, {2, 1, 3}, {0, 0, 1}, {8, 0, 0}},
        {"yaw after pitch", {}, {90, 90, 0}, {1, 1, 1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        parent.transform.SetLocalPosition(c.parentPosition);
        parent.transform.SetLocalEulerAngles(c.parentEuler);
        parent.transform.SetLocalScale(c.parentScale);
        child.transform.SetLocalPosition(c.childLocal);
        ExpectNear(child.Position(), c.expectedWorld, c.name);
        ExpectNear(parent.transform.TransformPoint(c.childLocal), c.expectedWorld, c.name);
        ExpectNear(parent.transform.InverseTransformPoint(c.expectedWorld), c.childLocal, c.name);
    }
}

TEST_F(TransformTest, MovingAnAncestorMovesEveryDescendantAfterItWasRead)
{
    GameObject& grandchild = child.CreateChild("Grandchild");
    child.transform.SetLocalPosition({0, 0, 2});
    grandchild.transform.SetLocalPosition({0, 1, 0});
    ExpectNear(grandchild.Position(), {0, 1, 2}, "before");  // caches filled

    // Only the top object is changed from here on, so a world position remembered from the read
    // above would still give (0, 1, 2).
    parent.transform.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(grandchild.Position(), {2, 1, 0}, "after the grandparent turned");
    ExpectNear(grandchild.Forward(), {1, 0, 0}, "its forward turned too");

    parent.transform.SetLocalPosition({0, 5, 0});
    ExpectNear(grandchild.Position(), {2, 6, 0}, "after the grandparent moved");
}

TEST_F(TransformTest, WorldSettersUndoTheParentsPlacement)
{
    parent.transform.SetLocalPosition({3, 0, 0});
    parent.transform.SetLocalEulerAngles({0, 90, 0});
    parent.transform.SetLocalScale({2, 2, 2});

    // The target is 4 along world z from the parent. Undoing the yaw gives (-4, 0, 0), and
    // dividing by the scale of 2 gives (-2, 0, 0).
    child.SetPosition({3, 0, 4});
    ExpectNear(child.transform.LocalPosition(), {-2, 0, 0}, "local position");  // world +z is the parent's -x
    ExpectNear(child.Position(), {3, 0, 4}, "world position");

    child.SetEulerAngles({0, 180, 0});
    // The world yaw of 180 less the parent's 90 leaves 90.
    ExpectNear(child.transform.LocalEulerAngles(), {0, 90, 0}, "local angles");
    ExpectNear(child.Forward(), {0, 0, -1}, "forward");
    ExpectNear(child.transform.Right(), {-1, 0, 0}, "right");
    ExpectNear(child.transform.Up(), {0, 1, 0}, "up");
}

TEST_F(TransformTest, DirectionsIgnorePositionAndScaleWhileVectorsKeepScale)
{
    parent.transform.SetLocalPosition({10, 10, 10});
    parent.transform.SetLocalEulerAngles({0, 90, 0});
    parent.transform.SetLocalScale({2, 2, 2});
    ExpectNear(parent.transform.TransformDirection({0, 0, 1}), {1, 0, 0}, "direction out");
    ExpectNear(parent.transform.InverseTransformDirection({1, 0, 0}), {0, 0, 1}, "direction in");
    ExpectNear(parent.transform.TransformVector({0, 0, 1}), {2, 0, 0}, "vector out");
    ExpectNear(parent.transform.InverseTransformVector({2, 0, 0}), {0, 0, 1}, "vector in");
}

TEST(EulerAngles, RoundTripThroughTheRotationInZeroTo360)
{
    const Vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {-30, -45, 10}, {80, 200, 0}, {0, 359, 0}, {10, 0, 170}};
    for (Vec3 e : cases) {
        const Quat q = Quat::Euler(e);
        const Vec3 back = q.EulerAngles();
        // Rotations are compared, not angles, because the angles come back in another form: -30
        // returns as 330 or as a different triple for the same turn.
        EXPECT_LT(AngleBetween(Quat::Euler(back), q), 0.01f) << e.x << " " << e.y << " " << e.z;
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    // Straight down: the angles found still describe the same rotation.
    const Quat down = Quat::Euler({90, 30, 20});
    // At a pitch of 90, yaw and roll turn about the same line, so the original three angles can't
    // be told apart from others. The tolerance is wider here too.
    EXPECT_LT(AngleBetween(Quat::Euler(down.EulerAngles()), down), 0.05f);
}

TEST_F(TransformTest, LocalAnglesAreGivenBackAsSetSoAYawAccumulates)
{
    child.transform.SetLocalEulerAngles({0, 350, 0});
    child.transform.SetLocalEulerAngles(child.transform.LocalEulerAngles() + Vec3{0, 20, 0});
    // The angles set are kept as given, so 350 plus 20 reads 370 while the rotation itself reads
    // 10. Setting a rotation directly replaces the kept angles.
    EXPECT_EQ(child.transform.LocalEulerAngles(), (Vec3{0, 370, 0}));
    ExpectNear(child.transform.LocalRotation().EulerAngles(), {0, 10, 0}, "the rotation itself");
    child.transform.SetLocalRotation(Quat::AngleAxis(90, {1, 0, 0}));
    ExpectNear(child.transform.LocalEulerAngles(), {90, 0, 0}, "after a rotation was set");
}

}  // namespace
}  // namespace sl
