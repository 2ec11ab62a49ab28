#include "render/Figure.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace sl {

namespace {

constexpr float kTurn = 6.28318531f;
constexpr float kDeathFall = 0.9f;  // seconds to hit the ground

// Joint angles in degrees. Limbs hang down, so a positive pitch swings them back and a
// negative one raises them forward; the spine stands up, so a positive pitch leans forward.
struct Joints {
    float fall = 0.0f;  // the whole body tipping backward about the feet
    float spine = 0.0f;
    float neck = 0.0f;
    float thigh[2] = {0.0f, 0.0f};
    float knee[2] = {0.0f, 0.0f};
    float upperArm[2] = {0.0f, 0.0f};
    float forearm[2] = {0.0f, 0.0f};
    float rifle = 0.0f;      // pitch of the rifle: 0 level, positive muzzle down
    float rifleLift = 0.0f;  // 0 at the hip, 1 at the shoulder
};

float Decay(float time, float length) { return std::clamp(1.0f - time / length, 0.0f, 1.0f); }

Joints Stride(float time, float speed, float swing, float lean)
{
    Joints j;
    const float cadence = 0.6f + 0.35f * std::min(speed, 6.0f);
    const float phase = time * kTurn * cadence;
    for (int side = 0; side < 2; ++side) {
        const float p = phase + (side ? kTurn * 0.5f : 0.0f);
        j.thigh[side] = -swing * std::sin(p);
        j.knee[side] = swing * 1.2f * std::max(0.0f, std::sin(p + kTurn * 0.25f));
    }
    j.spine = lean;
    j.upperArm[0] = -55.0f;
    j.upperArm[1] = -30.0f;
    j.forearm[0] = -45.0f;
    j.forearm[1] = -60.0f;
    j.rifle = 30.0f;
    return j;
}

Joints Aiming()
{
    Joints j;
    j.upperArm[0] = -85.0f;
    j.upperArm[1] = -70.0f;
    j.forearm[0] = -5.0f;
    j.forearm[1] = -20.0f;
    j.rifleLift = 1.0f;
    return j;
}

Joints PoseJoints(FigureMotion motion, float time, float speed)
{
    switch (motion) {
    case FigureMotion::Walk: return Stride(time, speed, 25.0f, 3.0f);
    case FigureMotion::Run: return Stride(time, speed, 45.0f, 14.0f);
    case FigureMotion::Aim: return Aiming();
    case FigureMotion::Fire: {
        Joints j = Aiming();
        const float kick = Decay(time, SoldierFigure::kFireLength);
        j.spine = -5.0f * kick;
        j.rifle = -8.0f * kick;
        return j;
    }
    case FigureMotion::Hit: {
        Joints j = Aiming();
        const float flinch = Decay(time, SoldierFigure::kHitLength);
        j.spine = -22.0f * flinch;
        j.neck = -25.0f * flinch;
        j.rifle = 35.0f * flinch;
        return j;
    }
    case FigureMotion::Death: {
        Joints j;
        const float t = std::clamp(time / kDeathFall, 0.0f, 1.0f);
        j.fall = 88.0f * t * t;  // slow to start, fast at the end, like a fall
        j.spine = -10.0f * t;
        j.knee[0] = j.knee[1] = 30.0f * std::sin(t * kTurn * 0.5f);
        j.upperArm[0] = j.upperArm[1] = -150.0f * t;
        j.rifle = 90.0f * t;  // along the body, not up at the sky
        return j;
    }
    }
    return Aiming();
}

glm::vec3 V(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 Size(const Bounds& b) { return b.max - b.min; }
Vec3 Middle(const Bounds& b) { return (b.min + b.max) * 0.5f; }

glm::mat4 Pitch(const glm::mat4& m, float degrees) { return glm::rotate(m, glm::radians(degrees), {1.0f, 0.0f, 0.0f}); }

class Builder {
public:
    explicit Builder(std::vector<FigurePiece>& pieces) : pieces_(pieces) {}
    void Add(Primitive p, const glm::mat4& at, glm::vec3 centre, glm::vec3 size, FigureSurface s, FigureZone z)
    {
        pieces_.push_back({p, glm::scale(glm::translate(at, centre), size), s, z});
    }

private:
    std::vector<FigurePiece>& pieces_;
};

void AddLegs(Builder& b, const glm::mat4& root, const FigureFrame& f, const Joints& j)
{
    const Vec3 legs = Size(f.legs);
    const Vec3 mid = Middle(f.legs);
    const float hipY = f.legs.max.y;
    const float thigh = (hipY - f.legs.min.y) * 0.5f;
    const float shin = thigh - 0.06f;  // the foot takes the rest
    const glm::vec3 limb{legs.x * 0.4f, 0.0f, std::min(legs.z * 0.8f, 0.18f)};
    for (int side = 0; side < 2; ++side) {
        const float x = mid.x + (side ? 0.5f : -0.5f) * legs.x * 0.5f;
        glm::mat4 hip = Pitch(glm::translate(root, {x, hipY, mid.z}), j.thigh[side]);
        b.Add(Primitive::Box, hip, {0, -thigh * 0.5f, 0}, {limb.x, thigh, limb.z}, FigureSurface::Uniform,
              FigureZone::Legs);
        glm::mat4 knee = Pitch(glm::translate(hip, {0, -thigh, 0}), j.knee[side]);
        b.Add(Primitive::Box, knee, {0, -shin * 0.5f, 0}, {limb.x * 0.9f, shin, limb.z * 0.9f}, FigureSurface::Uniform,
              FigureZone::Legs);
        b.Add(Primitive::Box, knee, {0, -shin - 0.03f, 0.03f}, {limb.x, 0.06f, limb.z * 1.3f}, FigureSurface::Gear,
              FigureZone::Legs);
    }
}

void AddArmsAndRifle(Builder& b, const glm::mat4& chest, const FigureFrame& f, const Joints& j, float shoulderY)
{
    const Vec3 torso = Size(f.torso);
    const float upper = 0.3f;
    const float fore = 0.28f;
    const float arm = 0.09f;
    for (int side = 0; side < 2; ++side) {
        const float x = (side ? -1.0f : 1.0f) * (torso.x * 0.5f + arm * 0.5f);
        glm::mat4 shoulder = Pitch(glm::translate(chest, {x, shoulderY, 0}), j.upperArm[side]);
        // Both arms close in toward the rifle held in front.
        shoulder = glm::rotate(shoulder, glm::radians(side ? -12.0f : 12.0f), {0.0f, 0.0f, 1.0f});
        b.Add(Primitive::Box, shoulder, {0, -upper * 0.5f, 0}, {arm, upper, arm}, FigureSurface::Uniform,
              FigureZone::None);
        glm::mat4 elbow = Pitch(glm::translate(shoulder, {0, -upper, 0}), j.forearm[side]);
        b.Add(Primitive::Box, elbow, {0, -fore * 0.5f, 0}, {arm * 0.85f, fore, arm * 0.85f}, FigureSurface::Uniform,
              FigureZone::None);
        b.Add(Primitive::Sphere, elbow, {0, -fore - 0.03f, 0}, {0.08f, 0.08f, 0.08f}, FigureSurface::Skin,
              FigureZone::None);
    }
    // The rifle: at the hip on the move, at the shoulder when aiming.
    const float y = shoulderY - 0.32f + 0.27f * j.rifleLift;
    glm::mat4 rifle = Pitch(glm::translate(chest, {-0.06f, y, 0.3f}), j.rifle);
    b.Add(Primitive::Box, rifle, {0, 0, 0.05f}, {0.06f, 0.09f, 0.7f}, FigureSurface::Gear, FigureZone::None);
    b.Add(Primitive::Box, rifle, {0, -0.09f, 0.12f}, {0.04f, 0.12f, 0.05f}, FigureSurface::Gear, FigureZone::None);
}

}  // namespace

std::vector<FigurePiece> PoseFigure(const FigureFrame& f, FigureMotion motion, float time, float speed)
{
    const Joints j = PoseJoints(motion, time, speed);
    std::vector<FigurePiece> pieces;
    pieces.reserve(16);
    Builder b(pieces);
    const glm::mat4 root = Pitch(glm::mat4(1.0f), -j.fall);
    AddLegs(b, root, f, j);

    // The spine turns about the hips; the chest carries the torso, arms and head.
    const Vec3 torsoSize = Size(f.torso);
    const Vec3 torsoMid = Middle(f.torso);
    const float hipY = f.legs.max.y;
    const glm::mat4 chest = Pitch(glm::translate(root, {torsoMid.x, hipY, torsoMid.z}), j.spine);
    b.Add(Primitive::Box, chest, {0, torsoMid.y - hipY, 0}, V(torsoSize * 0.92f), FigureSurface::Uniform,
          FigureZone::Torso);
    const float shoulderY = f.torso.max.y - hipY - 0.06f;
    AddArmsAndRifle(b, chest, f, j, shoulderY);

    const Vec3 headSize = Size(f.head);
    const Vec3 headMid = Middle(f.head);
    const float neckY = f.torso.max.y - hipY;
    const glm::mat4 neck =
        Pitch(glm::translate(chest, {headMid.x - torsoMid.x, neckY, headMid.z - torsoMid.z}), j.neck);
    const float headUp = headMid.y - f.torso.max.y;
    const float across = std::min(headSize.x, headSize.z);
    b.Add(Primitive::Sphere, neck, {0, headUp - headSize.y * 0.08f, 0},
          {across * 0.7f, headSize.y * 0.78f, across * 0.75f}, FigureSurface::Skin, FigureZone::Head);
    // The helmet: a flattened dome over the top half of the head.
    b.Add(Primitive::Sphere, neck, {0, headUp + headSize.y * 0.12f, -0.01f},
          {across * 0.9f, headSize.y * 0.6f, across * 0.95f}, FigureSurface::Gear, FigureZone::Head);
    return pieces;
}

}  // namespace sl
