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
// Side 0 is the right (+x), the throwing arm.
struct Joints {
    float fall = 0.0f;  // the whole body tipping backward about the feet (negative: forward)
    float bob = 0.0f;   // metres the body rides up or down on its legs
    float spine = 0.0f;
    float spineRoll = 0.0f;  // leaning to the left (positive) or right
    float neck = 0.0f;
    float thigh[2] = {0.0f, 0.0f};
    float knee[2] = {0.0f, 0.0f};
    float upperArm[2] = {0.0f, 0.0f};
    float forearm[2] = {0.0f, 0.0f};
    float rifle = 0.0f;      // pitch of the rifle: 0 level, positive muzzle down
    float rifleLift = 0.0f;  // 0 at the hip, 1 at the shoulder
    bool grenadeInHand = false;
};

float Decay(float time, float length) { return std::clamp(1.0f - time / length, 0.0f, 1.0f); }

float Ease(float from, float to, float time)
{
    const float t = std::clamp((time - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

Joints Stride(float time, float speed, float swing, float lean, float bounce)
{
    Joints j;
    const float cadence = 0.6f + 0.35f * std::min(speed, 6.0f);
    const float phase = time * kTurn * cadence;
    for (int side = 0; side < 2; ++side) {
        const float p = phase + (side ? kTurn * 0.5f : 0.0f);
        j.thigh[side] = -swing * std::sin(p);
        j.knee[side] = swing * 1.2f * std::max(0.0f, std::sin(p + kTurn * 0.25f));
    }
    // Lowest as the feet pass each other, twice a stride.
    j.bob = -bounce * std::abs(std::cos(phase));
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

// Which way the newest wound pushes the body: +1 struck in front, -1 from behind; and
// +1 struck on the right side, -1 on the left.
struct Push {
    FigurePart part = FigurePart::Torso;
    float front = 1.0f;
    float right = 0.0f;
};

Push PushOf(const FigureFrame& f, std::span<const FigureWound> wounds)
{
    Push push;
    if (wounds.empty()) return push;
    const FigureWound& w = wounds.back();
    const Bounds& box = w.part == FigurePart::Head ? f.head : w.part == FigurePart::Legs ? f.legs : f.torso;
    const Vec3 from = w.point - (box.min + box.max) * 0.5f;
    push.part = w.part;
    push.front = from.z >= 0.0f ? 1.0f : -1.0f;
    push.right = std::abs(from.x) < 0.03f ? 0.0f : (from.x > 0.0f ? 1.0f : -1.0f);
    return push;
}

// The flinch leans away from where the shot came in: the head snaps, the chest rocks,
// a leg buckles.
Joints Flinch(float time, const Push& push)
{
    Joints j = Aiming();
    const float k = Decay(time, SoldierFigure::kHitLength);
    switch (push.part) {
    case FigurePart::Head:
        j.neck = -32.0f * push.front * k;
        j.spine = -8.0f * push.front * k;
        j.spineRoll = 10.0f * push.right * k;
        break;
    case FigurePart::Torso:
        j.spine = -22.0f * push.front * k;
        j.neck = -12.0f * push.front * k;
        j.spineRoll = 12.0f * push.right * k;
        break;
    case FigurePart::Legs: {
        const int side = push.right < 0.0f ? 1 : 0;
        j.thigh[side] = -25.0f * k;
        j.knee[side] = 55.0f * k;
        j.bob = -0.1f * k;
        j.spine = 14.0f * k;
        break;
    }
    }
    j.rifle = 35.0f * k;
    return j;
}

// Wind the right arm up behind the head, swing it over, follow through; the rifle hangs
// low in the left hand meanwhile.
Joints Throwing(float time)
{
    Joints j = Aiming();
    const float wind = Ease(0.0f, 0.3f, time);
    const float swing = Ease(0.3f, 0.5f, time);
    const float settle = Ease(0.5f, SoldierFigure::kThrowLength, time);
    j.upperArm[0] = Mix(Mix(Mix(-30.0f, -200.0f, wind), -70.0f, swing), -85.0f, settle);
    j.forearm[0] = Mix(Mix(Mix(0.0f, -80.0f, wind), -10.0f, swing), -5.0f, settle);
    j.spine = Mix(Mix(-12.0f * wind, 18.0f, swing), 0.0f, settle);
    j.upperArm[1] = Mix(-40.0f, -70.0f, settle);
    j.forearm[1] = Mix(-60.0f, -20.0f, settle);
    j.rifle = Mix(50.0f, 0.0f, settle);
    j.rifleLift = settle;
    j.grenadeInHand = time < 0.42f;
    return j;
}

Joints PoseJoints(FigureMotion motion, float time, float speed, const Push& push)
{
    switch (motion) {
    case FigureMotion::Walk: return Stride(time, speed, 25.0f, 3.0f, 0.02f);
    case FigureMotion::Run: return Stride(time, speed, 45.0f, 14.0f, 0.05f);
    case FigureMotion::Aim: return Aiming();
    case FigureMotion::Fire: {
        Joints j = Aiming();
        const float kick = Decay(time, SoldierFigure::kFireLength);
        j.spine = -5.0f * kick;
        j.rifle = -8.0f * kick;
        return j;
    }
    case FigureMotion::Hit: return Flinch(time, push);
    case FigureMotion::Throw: return Throwing(time);
    case FigureMotion::Death: {
        Joints j;
        const float t = std::clamp(time / kDeathFall, 0.0f, 1.0f);
        // Away from the killing shot: backward, or forward for a shot in the back.
        j.fall = 88.0f * t * t * push.front;  // slow to start, fast at the end, like a fall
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
glm::mat4 Roll(const glm::mat4& m, float degrees) { return glm::rotate(m, glm::radians(degrees), {0.0f, 0.0f, 1.0f}); }

// The bones a wound can sit on, and where each stood at rest in the body's space.
struct Bones {
    glm::mat4 hip[2];
    glm::mat4 knee[2];
    glm::mat4 chest;
    glm::mat4 neck;
};

class Builder {
public:
    explicit Builder(std::vector<FigurePiece>& pieces) : pieces_(pieces) {}
    void Add(Primitive p, const glm::mat4& at, glm::vec3 centre, glm::vec3 size, FigureSurface s, FigureZone z,
             bool detail = false)
    {
        pieces_.push_back({p, glm::scale(glm::translate(at, centre), size), s, z, detail});
    }
    void AddTurned(Primitive p, const glm::mat4& at, glm::vec3 centre, float pitch, glm::vec3 size, FigureSurface s)
    {
        pieces_.push_back({p, glm::scale(Pitch(glm::translate(at, centre), pitch), size), s, FigureZone::None, true});
    }

private:
    std::vector<FigurePiece>& pieces_;
};

// Leg sizes shared by the legs and the wounds on them.
struct LegSizes {
    float hipY, thigh, shin;
    glm::vec3 limb;
};

LegSizes LegsOf(const FigureFrame& f)
{
    const Vec3 legs = Size(f.legs);
    const float hipY = f.legs.max.y;
    const float thigh = (hipY - f.legs.min.y) * 0.5f;
    return {hipY, thigh, thigh - 0.06f, {legs.x * 0.4f, 0.0f, std::min(legs.z * 0.8f, 0.18f)}};
}

float LegX(const FigureFrame& f, int side) { return Middle(f.legs).x + (side ? -0.25f : 0.25f) * Size(f.legs).x; }

void AddLegs(Builder& b, const glm::mat4& root, const FigureFrame& f, const Joints& j, Bones& bones)
{
    const Vec3 mid = Middle(f.legs);
    const LegSizes s = LegsOf(f);
    // Thigh, shin and boot of each leg in turn, then what the legs carry.
    for (int side = 0; side < 2; ++side) {
        glm::mat4 hip = Pitch(glm::translate(root, {LegX(f, side), s.hipY, mid.z}), j.thigh[side]);
        bones.hip[side] = hip;
        b.Add(Primitive::Box, hip, {0, -s.thigh * 0.5f, 0}, {s.limb.x, s.thigh, s.limb.z}, FigureSurface::Uniform,
              FigureZone::Legs);
        glm::mat4 knee = Pitch(glm::translate(hip, {0, -s.thigh, 0}), j.knee[side]);
        bones.knee[side] = knee;
        b.Add(Primitive::Box, knee, {0, -s.shin * 0.5f, 0}, {s.limb.x * 0.9f, s.shin, s.limb.z * 0.9f},
              FigureSurface::Uniform, FigureZone::Legs);
        b.Add(Primitive::Box, knee, {0, -s.shin - 0.03f, 0.03f}, {s.limb.x, 0.06f, s.limb.z * 1.3f},
              FigureSurface::Gear, FigureZone::Legs);
    }
    for (int side = 0; side < 2; ++side)
        b.Add(Primitive::Box, bones.knee[side], {0, -0.02f, s.limb.z * 0.5f}, {s.limb.x * 0.85f, 0.11f, 0.04f},
              FigureSurface::Gear, FigureZone::None, true);
    // The seat of the trousers joins the legs under the belt.
    b.Add(Primitive::Box, root, {mid.x, s.hipY - 0.06f, mid.z}, {Size(f.legs).x * 0.92f, 0.12f, s.limb.z * 1.4f},
          FigureSurface::Uniform, FigureZone::Legs);
}

void AddTorso(Builder& b, const glm::mat4& chest, const FigureFrame& f, float hipY)
{
    const Vec3 size = Size(f.torso);
    const float mid = Middle(f.torso).y - hipY;
    b.Add(Primitive::Box, chest, {0, mid, 0}, V(size * 0.92f), FigureSurface::Uniform, FigureZone::Torso);
    // The vest over the chest, its pouches in front and the pack behind.
    const float vestY = mid + size.y * 0.07f;
    b.Add(Primitive::Box, chest, {0, vestY, 0}, {size.x * 0.96f, size.y * 0.66f, size.z * 0.985f}, FigureSurface::Vest,
          FigureZone::Torso);
    const float front = size.z * 0.5f + 0.02f;
    for (float x : {-0.28f, 0.0f, 0.28f})
        b.Add(Primitive::Box, chest, {x * size.x, vestY - size.y * 0.14f, front}, {size.x * 0.2f, 0.13f, 0.05f},
              FigureSurface::Vest, FigureZone::None, true);
    b.Add(Primitive::Box, chest, {0, vestY + 0.05f, -size.z * 0.5f - 0.05f}, {size.x * 0.55f, size.y * 0.5f, 0.11f},
          FigureSurface::Gear, FigureZone::None);
    // The belt.
    b.Add(Primitive::Box, chest, {0, mid - size.y * 0.42f, 0}, {size.x * 0.9f, 0.06f, size.z * 0.96f},
          FigureSurface::Gear, FigureZone::None, true);
    // A radio's aerial over the pack: a soldier's outline at a distance.
    b.Add(Primitive::Box, chest, {size.x * 0.2f, vestY + size.y * 0.5f, -size.z * 0.5f - 0.07f},
          {0.015f, 0.32f, 0.015f}, FigureSurface::Weapon, FigureZone::None, true);
}

void AddRifle(Builder& b, const glm::mat4& rifle)
{
    b.Add(Primitive::Box, rifle, {0, 0, 0.02f}, {0.06f, 0.09f, 0.34f}, FigureSurface::Weapon, FigureZone::None);
    b.Add(Primitive::Box, rifle, {0, 0.005f, 0.3f}, {0.055f, 0.065f, 0.24f}, FigureSurface::Weapon, FigureZone::None);
    b.Add(Primitive::Box, rifle, {0, 0.01f, 0.52f}, {0.025f, 0.025f, 0.22f}, FigureSurface::Weapon, FigureZone::None);
    b.Add(Primitive::Box, rifle, {0, -0.02f, -0.26f}, {0.045f, 0.1f, 0.24f}, FigureSurface::Weapon, FigureZone::None);
    b.AddTurned(Primitive::Box, rifle, {0, -0.11f, 0.1f}, -15.0f, {0.035f, 0.16f, 0.07f}, FigureSurface::Weapon);
    b.AddTurned(Primitive::Box, rifle, {0, -0.08f, -0.07f}, 15.0f, {0.035f, 0.1f, 0.045f}, FigureSurface::Weapon);
    b.Add(Primitive::Box, rifle, {0, 0.065f, 0.0f}, {0.02f, 0.035f, 0.1f}, FigureSurface::Weapon, FigureZone::None,
          true);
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
        if (side == 0 && j.grenadeInHand)
            b.Add(Primitive::Sphere, elbow, {0, -fore - 0.09f, 0}, {0.08f, 0.1f, 0.08f}, FigureSurface::Gear,
                  FigureZone::None);
    }
    // The rifle: at the hip on the move, at the shoulder when aiming.
    const float y = shoulderY - 0.32f + 0.27f * j.rifleLift;
    AddRifle(b, Pitch(glm::translate(chest, {-0.06f, y, 0.3f}), j.rifle));
}

void AddHead(Builder& b, const glm::mat4& neck, const FigureFrame& f)
{
    const Vec3 headSize = Size(f.head);
    const float headUp = Middle(f.head).y - f.torso.max.y;
    const float across = std::min(headSize.x, headSize.z);
    b.Add(Primitive::Sphere, neck, {0, 0.01f, 0}, {across * 0.42f, 0.14f, across * 0.42f}, FigureSurface::Skin,
          FigureZone::None);
    b.Add(Primitive::Sphere, neck, {0, headUp - headSize.y * 0.08f, 0},
          {across * 0.7f, headSize.y * 0.78f, across * 0.75f}, FigureSurface::Skin, FigureZone::Head);
    // The helmet: a dome set back over the crown so the face shows under its brim.
    // Only boxes and spheres: a figure's pieces fall in few batches.
    b.Add(Primitive::Sphere, neck, {0, headUp + headSize.y * 0.15f, -0.012f},
          {across * 0.95f, headSize.y * 0.62f, across * 0.98f}, FigureSurface::Gear, FigureZone::Head);
    b.Add(Primitive::Sphere, neck, {0, headUp, -0.015f}, {across, 0.035f, across}, FigureSurface::Gear,
          FigureZone::Head);
}

// A wound's point moved onto the drawn surface of its part, on the bone it moves with.
glm::mat4 WoundOn(const FigureFrame& f, const FigureWound& w, const Bones& bones)
{
    const LegSizes legs = LegsOf(f);
    auto onBox = [](glm::vec3 d, glm::vec3 half) {
        float t = 1e9f;
        for (int i = 0; i < 3; ++i)
            if (std::abs(d[i]) > 1e-4f) t = std::min(t, half[i] / std::abs(d[i]));
        return t < 1e8f ? d * t : glm::vec3(0.0f, 0.0f, half.z);
    };
    const glm::vec3 p = V(w.point);
    switch (w.part) {
    case FigurePart::Head: {
        const Vec3 size = Size(f.head);
        const float across = std::min(size.x, size.z);
        const glm::vec3 rest(Middle(f.head).x, f.torso.max.y, Middle(f.head).z);
        const glm::vec3 centre(0.0f, Middle(f.head).y - f.torso.max.y - size.y * 0.08f, 0.0f);
        const glm::vec3 radii = glm::vec3(across * 0.35f, size.y * 0.39f, across * 0.375f) + 0.005f;
        glm::vec3 d = p - rest - centre;
        const float k = glm::length(d / radii);
        d = k > 1e-4f ? d / k : glm::vec3(0.0f, 0.0f, radii.z);
        return glm::translate(bones.neck, centre + d);
    }
    case FigurePart::Torso: {
        const float hipY = f.legs.max.y;
        const glm::vec3 rest(Middle(f.torso).x, hipY, Middle(f.torso).z);
        const glm::vec3 centre(0.0f, Middle(f.torso).y - hipY, 0.0f);
        const glm::vec3 half = V(Size(f.torso)) * 0.5f * glm::vec3(0.96f, 0.92f, 1.0f) + 0.005f;
        return glm::translate(bones.chest, centre + onBox(p - rest - centre, half));
    }
    case FigurePart::Legs: {
        const int side = p.x >= Middle(f.legs).x ? 0 : 1;
        const bool thigh = p.y >= legs.hipY - legs.thigh;
        const glm::vec3 rest(LegX(f, side), thigh ? legs.hipY : legs.hipY - legs.thigh, Middle(f.legs).z);
        const float length = thigh ? legs.thigh : legs.shin;
        glm::vec3 d = p - rest;
        const float along = std::clamp(d.y, -length, 0.0f);
        const glm::vec3 round =
            onBox({d.x, 0.0f, d.z}, {legs.limb.x * 0.5f + 0.005f, 1.0f, legs.limb.z * 0.5f + 0.005f});
        return glm::translate(thigh ? bones.hip[side] : bones.knee[side], {round.x, along, round.z});
    }
    }
    return bones.chest;
}

}  // namespace

std::vector<FigurePiece> PoseFigure(const FigureFrame& f, FigureMotion motion, float time, float speed,
                                    std::span<const FigureWound> wounds)
{
    const Push push = PushOf(f, wounds);
    const Joints j = PoseJoints(motion, time, speed, push);
    std::vector<FigurePiece> pieces;
    pieces.reserve(40);
    Builder b(pieces);
    const glm::mat4 root = glm::translate(Pitch(glm::mat4(1.0f), -j.fall), {0.0f, j.bob, 0.0f});
    Bones bones;
    AddLegs(b, root, f, j, bones);

    // The spine turns about the hips; the chest carries the torso, arms and head.
    const Vec3 torsoMid = Middle(f.torso);
    const float hipY = f.legs.max.y;
    bones.chest = Roll(Pitch(glm::translate(root, {torsoMid.x, hipY, torsoMid.z}), j.spine), j.spineRoll);
    AddTorso(b, bones.chest, f, hipY);
    AddArmsAndRifle(b, bones.chest, f, j, f.torso.max.y - hipY - 0.06f);

    const Vec3 headMid = Middle(f.head);
    bones.neck = Pitch(
        glm::translate(bones.chest, {headMid.x - torsoMid.x, f.torso.max.y - hipY, headMid.z - torsoMid.z}), j.neck);
    AddHead(b, bones.neck, f);

    for (const FigureWound& w : wounds)
        pieces.push_back({Primitive::Box, glm::scale(WoundOn(f, w, bones), glm::vec3(0.085f)), FigureSurface::Wound,
                          FigureZone::None, true});
    return pieces;
}

}  // namespace sl
