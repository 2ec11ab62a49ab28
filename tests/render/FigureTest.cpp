/*
 * Checks the soldier's body as PoseFigure builds it, a list of pieces that each carry a transform,
 * a hit zone and a surface. The helpers turn those pieces into points, such as corners, centres,
 * the face or the throwing hand, and the tests compare the points with the hit boxes or with
 * another moment of the motion. Several helpers pick a piece by its place in the list, so
 * reordering the pieces in PoseFigure can break these tests although the figure looks the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "render/Figure.h"

namespace sl {
namespace {

// The mission level's soldier: head, torso and legs hit boxes above the feet.
const FigureFrame kFrame{
    {{-0.15f, 1.5f, -0.15f}, {0.15f, 1.8f, 0.15f}},
    {{-0.3f, 0.8f, -0.175f}, {0.3f, 1.5f, 0.175f}},
    {{-0.25f, 0.0f, -0.15f}, {0.25f, 0.9f, 0.15f}},
};

// The corners of a piece's unit primitive, in the body's space.
std::vector<glm::vec3> Corners(const FigurePiece& piece)
{
    // A unit primitive spans -0.5 to 0.5 on each axis; w = 1 makes the transform's translation
    // count.
    std::vector<glm::vec3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) corners.emplace_back(piece.transform * glm::vec4(x, y, z, 1.0f));
    return corners;
}

// slack widens the box on every side, so a point that far outside still passes.
bool Inside(glm::vec3 p, const Bounds& b, float slack)
{
    return p.x >= b.min.x - slack && p.x <= b.max.x + slack && p.y >= b.min.y - slack && p.y <= b.max.y + slack &&
           p.z >= b.min.z - slack && p.z <= b.max.z + slack;
}

// Takes the corners of each piece's cube, so for a sphere the result can lie above its real
// surface. An empty list gives -1e9.
float Highest(const std::vector<FigurePiece>& pieces)
{
    float top = -1e9f;
    for (const FigurePiece& p : pieces)
        for (glm::vec3 c : Corners(p)) top = std::max(top, c.y);
    return top;
}

TEST(Figure, StandingBodyLiesWithinTheHitBoxesShotsUse)
{
    const std::vector<FigurePiece> pieces = PoseFigure(kFrame, FigureMotion::Aim, 0.0f, 0.0f);
    int zoned[4] = {};
    for (const FigurePiece& piece : pieces) {
        // Pieces without a zone belong to no hit box, so they may reach outside all three.
        if (piece.zone == FigureZone::None) continue;
        ++zoned[static_cast<int>(piece.zone)];
        const Bounds& box = piece.zone == FigureZone::Head    ? kFrame.head
                            : piece.zone == FigureZone::Torso ? kFrame.torso
                                                              : kFrame.legs;
        // Spheres sit inside their unit cube, so the cube's corners bound them.
        for (glm::vec3 c : Corners(piece)) EXPECT_TRUE(Inside(c, box, 0.02f)) << static_cast<int>(piece.zone);
    }
    EXPECT_GE(zoned[1], 1) << "a head";
    EXPECT_GE(zoned[2], 1) << "a torso";
    EXPECT_GE(zoned[3], 2) << "two legs";
    // The head box ends at 1.8, so the highest corner must lie between 1.72 and 1.88.
    EXPECT_NEAR(Highest(pieces), kFrame.head.max.y, 0.08f) << "the helmet tops the head box";
}

TEST(Figure, WalkingSwingsTheLegsInTurn)
{
    // The first leg piece of each side is its thigh; its foot end moves forward and back.
    auto thighFoot = [](float time, int side) {
        const auto pieces = PoseFigure(kFrame, FigureMotion::Walk, time, 1.5f);
        int seen = 0;
        for (const FigurePiece& p : pieces) {
            // Each leg has three pieces and the left leg comes first, so side 0 takes leg piece 0
            // and side 1 takes leg piece 3. seen counts leg pieces alone, because the zone is
            // tested before it is raised.
            if (p.zone == FigureZone::Legs && seen++ == side * 3)
                return glm::vec3(p.transform * glm::vec4(0, -0.5f, 0, 1));
        }
        // Reached when there are too few leg pieces; the zero then fails the swing checks below.
        return glm::vec3(0.0f);
    };
    float leftFront = 0.0f, leftBack = 0.0f;
    for (float t = 0.0f; t < 2.0f; t += 0.05f) {
        const float left = thighFoot(t, 0).z;
        const float right = thighFoot(t, 1).z;
        leftFront = std::max(leftFront, left);
        leftBack = std::min(leftBack, left);
        // Near the crossing both feet are close to zero and their signs mean little, so opposite
        // sides are required only beyond 0.08.
        if (std::abs(left) > 0.08f) {
            EXPECT_LT(left * right, 0.0f) << "both legs forward at " << t;
        }
    }
    // Both limits exceed 0.08, so the opposite-sides check above really ran with the left leg in
    // front and behind.
    EXPECT_GT(leftFront, 0.1f);
    EXPECT_LT(leftBack, -0.1f);
}

TEST(Figure, DeathEndsLyingOnTheGround)
{
    const float standing = Highest(PoseFigure(kFrame, FigureMotion::Death, 0.0f, 0.0f));
    const float fallen = Highest(PoseFigure(kFrame, FigureMotion::Death, 3.0f, 0.0f));
    EXPECT_GT(standing, 1.6f);
    // Lying down brings the highest point from above 1.6 to under 0.6, about a third of the
    // standing height.
    EXPECT_LT(fallen, 0.6f);
}

TEST(Figure, HitAndFireMotionsSettleBackToTheAim)
{
    const auto aim = PoseFigure(kFrame, FigureMotion::Aim, 0.0f, 0.0f);
    for (FigureMotion m : {FigureMotion::Hit, FigureMotion::Fire}) {
        const auto start = PoseFigure(kFrame, m, 0.0f, 0.0f);
        const auto settled = PoseFigure(kFrame, m, 1.0f, 0.0f);
        // The loop indexes all three lists together, so a motion must not add or drop pieces.
        ASSERT_EQ(start.size(), aim.size());
        bool moved = false;
        for (std::size_t i = 0; i < aim.size(); ++i) {
            moved = moved || start[i].transform != aim[i].transform;
            // Compared exactly: after one second the motion's offset must be zero, not merely
            // small, or the body would jump on returning to the aim.
            EXPECT_EQ(settled[i].transform, aim[i].transform) << static_cast<int>(m) << " piece " << i;
        }
        EXPECT_TRUE(moved) << static_cast<int>(m);
    }
}

glm::vec3 Centre(const FigurePiece& p) { return glm::vec3(p.transform * glm::vec4(0, 0, 0, 1)); }

// The middle of the face: the first piece of the head.
glm::vec3 Face(const std::vector<FigurePiece>& pieces)
{
    for (const FigurePiece& p : pieces)
        if (p.zone == FigureZone::Head) return Centre(p);
    return glm::vec3(0.0f);
}

// The right hand (the throwing one) is the first bare sphere: arms come before the neck.
glm::vec3 RightHand(const std::vector<FigurePiece>& pieces)
{
    for (const FigurePiece& p : pieces)
        if (p.primitive == Primitive::Sphere && p.surface == FigureSurface::Skin && p.zone == FigureZone::None)
            return Centre(p);
    // The origin stands for no hand found, and it fails each of the throw test's position checks.
    return glm::vec3(0.0f);
}

std::vector<glm::vec3> WoundMarks(const std::vector<FigurePiece>& pieces)
{
    std::vector<glm::vec3> marks;
    for (const FigurePiece& p : pieces)
        if (p.surface == FigureSurface::Wound) marks.push_back(Centre(p));
    return marks;
}

// Samples the throw on both sides of the release: at 0.3 the hand is drawn back with the grenade,
// at 0.5 it is in front and empty.
TEST(Figure, AThrowWindsTheArmBackOverTheShoulderThenSwingsItForward)
{
    const auto wound = PoseFigure(kFrame, FigureMotion::Throw, 0.3f, 0.0f);
    const auto swung = PoseFigure(kFrame, FigureMotion::Throw, 0.5f, 0.0f);
    EXPECT_LT(RightHand(wound).z, -0.15f) << "behind the body";
    EXPECT_GT(RightHand(wound).y, kFrame.torso.max.y) << "above the shoulder";
    EXPECT_GT(RightHand(swung).z, 0.3f) << "out in front";
    auto grenades = [](const std::vector<FigurePiece>& pieces) {
        return std::count_if(pieces.begin(), pieces.end(), [](const FigurePiece& p) {
            // A gear sphere outside every zone is taken for the grenade; another such piece on the
            // figure would upset the counts.
            return p.primitive == Primitive::Sphere && p.surface == FigureSurface::Gear && p.zone == FigureZone::None;
        });
    };
    EXPECT_EQ(grenades(wound), 1) << "the grenade in the hand";
    EXPECT_EQ(grenades(swung), 0) << "let go";
}

TEST(Figure, AWoundIsMarkedWhereItStruckAndMovesWithItsPart)
{
    struct Case {
        FigurePart part;
        Vec3 point;
    };
    const Case cases[] = {
        {FigurePart::Head, {0.0f, 1.62f, 0.15f}},     // the face
        {FigurePart::Head, {-0.15f, 1.7f, 0.0f}},     // the side of the helmet
        {FigurePart::Torso, {0.1f, 1.2f, -0.175f}},   // the back
        {FigurePart::Torso, {0.3f, 1.0f, 0.05f}},     // the flank
        {FigurePart::Legs, {0.12f, 0.7f, 0.15f}},     // the right thigh, in front
        {FigurePart::Legs, {-0.12f, 0.25f, -0.15f}},  // the left shin, behind
    };
    for (const Case& c : cases) {
        const FigureWound wound{c.part, c.point};
        const auto standing = WoundMarks(PoseFigure(kFrame, FigureMotion::Aim, 0.0f, 0.0f, {&wound, 1}));
        ASSERT_EQ(standing.size(), 1u);
        const glm::vec3 at(c.point.x, c.point.y, c.point.z);
        // The struck points lie on or near the hit boxes while the marks sit on the slimmer body,
        // so up to 0.1 between them is accepted.
        EXPECT_LT(glm::length(standing[0] - at), 0.1f) << c.point.x << " " << c.point.y << " " << c.point.z;
        const auto fallen = WoundMarks(PoseFigure(kFrame, FigureMotion::Death, 3.0f, 0.0f, {&wound, 1}));
        // Covers the head points and the back at 1.2. The flank at exactly 1.0 and the leg points
        // are left out.
        if (c.point.y > 1.0f) {
            EXPECT_LT(fallen[0].y, 0.6f) << "fell with the body: " << c.point.y;
        }
    }
}

TEST(Figure, AHitFlinchesAwayFromWhereItStruckAndDeathFallsAwayFromTheShot)
{
    struct Case {
        FigurePart part;
        Vec3 point;
        glm::vec3 faceMoves;  // the sign of the face's move, axis by axis (0: any)
    };
    // A hit pushes the face away from the struck side, front to back or right to left, while a hit
    // in the leg makes it sink.
    const Case cases[] = {
        {FigurePart::Head, {0.0f, 1.65f, 0.15f}, {0, 0, -1}},  {FigurePart::Head, {0.0f, 1.65f, -0.15f}, {0, 0, 1}},
        {FigurePart::Torso, {0.0f, 1.2f, 0.175f}, {0, 0, -1}}, {FigurePart::Torso, {0.3f, 1.2f, 0.0f}, {-1, 0, 0}},
        {FigurePart::Legs, {0.12f, 0.5f, 0.15f}, {0, -1, 0}},
    };
    const glm::vec3 aim = Face(PoseFigure(kFrame, FigureMotion::Aim, 0.0f, 0.0f));
    for (const Case& c : cases) {
        const FigureWound wound{c.part, c.point};
        const glm::vec3 moved = Face(PoseFigure(kFrame, FigureMotion::Hit, 0.02f, 0.0f, {&wound, 1})) - aim;
        for (int axis = 0; axis < 3; ++axis)
            if (c.faceMoves[axis] != 0.0f) {
                // Multiplying by the expected sign lets one comparison serve both directions: a
                // move of -0.05 where -1 is expected gives 0.05 and passes.
                EXPECT_GT(moved[axis] * c.faceMoves[axis], 0.03f) << "axis " << axis << " for " << c.point.z;
            }
    }
    for (float from : {1.0f, -1.0f}) {
        const FigureWound wound{FigurePart::Torso, {0.0f, 1.2f, 0.175f * from}};
        const glm::vec3 fallen = Face(PoseFigure(kFrame, FigureMotion::Death, 3.0f, 0.0f, {&wound, 1}));
        // A shot from the front (1) must leave the face beyond z = -1 and one from behind (-1)
        // beyond z = 1; the product with from covers both.
        EXPECT_LT(fallen.z * from, -1.0f) << "falls away from a shot from " << from;
    }
}

}  // namespace
}  // namespace sl
