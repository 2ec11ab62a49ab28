/*
 * Gives the game's objects their visible side: meshes, lights and effect emitters, added to
 * objects that exist already or to new children and roots. DressMapAhead does the map in two
 * steps: it builds the simple pieces at once while the heavy street dressing may be made on
 * another thread, and the DressingAhead it returns puts that dressing into the scene when Place is
 * called. The other functions dress props, soldiers, the player and the objectives, and wire plain
 * pointers between components, so the objects pointed to must live as long as their users.
 */
#include "content/LevelLook.h"

#include <cmath>
#include <string>

#include "content/LevelLayout.h"
#include "content/LevelProps.h"
#include "kit/ShooterViews.h"
#include "kit/SoldierBody.h"
#include "platform/ControlSettings.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/MeshShapes.h"
#include "platform/Render.h"
#include "platform/Services.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl::level_look {

namespace {

// Surfaces of the level, one place each so that repeated meshes share their batch.
const Material kAsphalt{{0.42f, 0.42f, 0.44f, 1.0f}, "textures/asphalt", 0.25f, kNoGlow};
const Material kPavement{{0.72f, 0.7f, 0.66f, 1.0f}, "textures/concrete", 0.5f, kNoGlow};
const Material kKerb{{0.86f, 0.85f, 0.82f, 1.0f}, "textures/concrete", 1.0f, kNoGlow};
const Material kMarking{{0.92f, 0.9f, 0.8f, 1.0f}, "", 1.0f, kNoGlow};
const Material kBrick{{0.78f, 0.5f, 0.4f, 1.0f}, "textures/brick", 0.5f, kNoGlow};
const Material kConcrete{{0.7f, 0.7f, 0.68f, 1.0f}, "textures/concrete", 0.35f, kNoGlow};
const Material kRoof{{0.38f, 0.38f, 0.4f, 1.0f}, "textures/concrete", 0.5f, kNoGlow};
const Material kWindow{{0.16f, 0.24f, 0.32f, 1.0f}, "", 1.0f, {0.05f, 0.07f, 0.09f, 1.0f}};
const Material kLitWindow{{0.3f, 0.28f, 0.2f, 1.0f}, "", 1.0f, {0.55f, 0.45f, 0.25f, 1.0f}};
const Material kSteel{{0.3f, 0.31f, 0.33f, 1.0f}, "textures/metal", 1.0f, kNoGlow};
const Material kLamp{{1.0f, 0.95f, 0.8f, 1.0f}, "", 1.0f, {1.0f, 0.9f, 0.6f, 1.0f}};
const Material kBombCase{{0.15f, 0.15f, 0.14f, 1.0f}, "textures/metal", 2.0f, kNoGlow};
const Material kBombLamp{{1.0f, 0.1f, 0.05f, 1.0f}, "", 1.0f, {1.0f, 0.1f, 0.05f, 1.0f}};
const Material kZone{{0.95f, 0.8f, 0.1f, 0.35f}, "", 1.0f, {0.3f, 0.25f, 0.0f, 1.0f}};
const Material kZoneFill{{0.2f, 0.9f, 0.3f, 0.55f}, "", 1.0f, {0.1f, 0.4f, 0.1f, 1.0f}};

constexpr float kStreets[] = {-80.0f, -40.0f, 0.0f, 40.0f, 80.0f};
constexpr float kHalfSize = 100.0f;
constexpr float kFloor = 3.2f;        // storey height of the window rows
constexpr float kWindowPitch = 3.0f;  // across a face

}  // namespace

// Each call adds another renderer, so one object can carry several shapes, as the lamp posts do
// with pole and arm. The reference is returned so that callers can turn the mesh or keep its
// address.
MeshRenderer& AddMesh(GameObject& o, Primitive p, const Material& m, Vec3 center, Vec3 size)
{
    auto& r = o.AddComponent<MeshRenderer>();
    r.primitive = p;
    r.material = m;
    r.center = center;
    r.size = size;
    return r;
}

namespace {

// A mesh on the object a collider's box already sits on, matching that box.
void Cover(GameObject& map, const LevelBox& box, const Material& m)
{
    // The object is found by the box's name and already stands at its centre, hence the zero mesh
    // centre. A box without an object is passed over.
    if (GameObject* o = map.FindChild(box.name)) AddMesh(*o, Primitive::Box, m, {}, box.size);
}

// The child is moved and its mesh stays centred on it, so `at` is the middle of the piece in the
// parent's space, not its foot.
MeshRenderer& AddPiece(GameObject& parent, const char* name, Primitive p, const Material& m, Vec3 at, Vec3 size)
{
    GameObject& o = parent.CreateChild(name);
    o.transform.SetLocalPosition(at);
    return AddMesh(o, p, m, {}, size);
}

// Windows on all four faces, a row a storey, over a ground floor that stays closed.
void AddWindows(GameObject& building, const LevelBox& box, int index)
{
    GameObject& windows = building.CreateChild("Windows");
    const Vec3 half = box.size * 0.5f;
    // An upper bound only, as the height test below can still drop the top row. A building 14 high
    // gives 13 / 3.2, so 4 storeys, but the fourth row at y 6.2 would reach 7.0, past the limit of
    // 6.5, and three rows remain.
    const int storeys = static_cast<int>((box.size.y - 1.0f) / kFloor);
    for (int face = 0; face < 4; ++face) {
        const bool alongX = face < 2;
        // Faces 0 and 1 look along +z and -z, faces 2 and 3 along +x and -x. The extra 0.03 holds
        // the panes just off the wall, since surfaces in the same plane would flicker.
        const float out = (face % 2 == 0 ? 1.0f : -1.0f) * ((alongX ? half.z : half.x) + 0.03f);
        const float width = alongX ? box.size.x : box.size.z;
        const int columns = static_cast<int>(width / kWindowPitch);
        for (int storey = 1; storey < storeys + 1; ++storey)
            for (int c = 0; c < columns; ++c) {
                // Columns are counted from the negative end, and what is left over stays bare at
                // the other. A wall 20 wide has 6 columns, centred from -8.5 to 6.5, with the last
                // 2 units empty.
                const float along = -width * 0.5f + kWindowPitch * (static_cast<float>(c) + 0.5f);
                const float y = -half.y + kFloor * static_cast<float>(storey) + 0.4f;
                if (y + 0.8f > half.y - 0.5f) continue;
                const Vec3 at = alongX ? Vec3{along, y, out} : Vec3{out, y, along};
                // A pane: a plane turned from facing up to facing out of its wall.
                const float outward = face % 2 == 0 ? 90.0f : -90.0f;
                // Both forms give a pane 1.4 wide and 1.6 high. The sides are swapped because the
                // turn stands the plane's z upright on the z faces, and its x on the x faces.
                const Vec3 size = alongX ? Vec3{1.4f, 1.0f, 1.6f} : Vec3{1.6f, 1.0f, 1.4f};
                // A few windows are lit, the same ones every run.
                const bool lit = (index * 7 + face * 5 + storey * 3 + c) % 11 == 0;
                AddPiece(windows, "Window", Primitive::Plane, lit ? kLitWindow : kWindow, at, size).eulerAngles =
                    alongX ? Vec3{outward, 0.0f, 0.0f} : Vec3{0.0f, 0.0f, -outward};
            }
    }
}

void AddRooftop(GameObject& building, const LevelBox& box, int index)
{
    GameObject& roof = building.CreateChild("Rooftop");
    const Vec3 half = box.size * 0.5f;
    // The slab is 0.3 short of the wall on each side, so its edge ends inside the parapet, which
    // is 0.4 thick.
    AddPiece(roof, "Roof", Primitive::Box, kRoof, {0, half.y + 0.05f, 0}, {box.size.x - 0.6f, 0.1f, box.size.z - 0.6f});
    // The parapet round the edge.
    AddPiece(roof, "Parapet", Primitive::Box, kConcrete, {0, half.y + 0.4f, half.z - 0.2f}, {box.size.x, 0.8f, 0.4f});
    AddPiece(roof, "Parapet", Primitive::Box, kConcrete, {0, half.y + 0.4f, -half.z + 0.2f}, {box.size.x, 0.8f, 0.4f});
    // The side pieces are 0.8 shorter than the building, the thickness of the two end pieces, so
    // that they meet at the corners without overlapping. A building 20 deep has sides of 19.2.
    AddPiece(roof, "Parapet", Primitive::Box, kConcrete, {half.x - 0.2f, half.y + 0.4f, 0},
             {0.4f, 0.8f, box.size.z - 0.8f});
    AddPiece(roof, "Parapet", Primitive::Box, kConcrete, {-half.x + 0.2f, half.y + 0.4f, 0},
             {0.4f, 0.8f, box.size.z - 0.8f});
    // A plant room or a water tank, by turns.
    if (index % 2 == 0) {
        // The offsets and sizes here and for the tank are fixed and do not scale: each reaches 5.5
        // from the middle in x, so a building needs a width of more than 11 to carry them.
        AddPiece(roof, "PlantRoom", Primitive::Box, kConcrete, {3.0f, half.y + 1.5f, -2.0f}, {5.0f, 3.0f, 4.0f});
    } else {
        AddPiece(roof, "Tank", Primitive::Cylinder, kSteel, {-4.0f, half.y + 1.8f, 3.0f}, {3.0f, 2.6f, 3.0f});
    }
}

void DressBuildings(GameObject& map, const LevelLayout& layout)
{
    int index = 0;
    for (const LevelBox& box : layout.buildings) {
        GameObject* building = map.FindChild(box.name);
        // A building that is not found does not use up an index. The index decides the lit windows
        // and the kind of roof, so a missing one changes the look of those after it.
        if (!building) continue;
        AddWindows(*building, box, index);
        AddRooftop(*building, box, index);
        ++index;
    }
}

// Dashed centre lines along every street.
void AddMarkings(GameObject& scenery)
{
    GameObject& markings = scenery.CreateChild("Markings");
    for (float line : kStreets)
        for (float t = -kHalfSize + 4.0f; t < kHalfSize - 2.0f; t += 8.0f) {
            // Crossings stay clear.
            bool crossing = false;
            // Marks run from -96 to 96 in steps of 8, and those less than 9 from a cross street
            // are left out. Between the streets at -80 and -40, -72 and -48 are dropped and -64
            // and -56 stay. Each mark kept gives one dash on the street along x and one on the
            // street along z.
            for (float s : kStreets) crossing = crossing || std::abs(t - s) < 9.0f;
            if (crossing) continue;
            AddPiece(markings, "Dash", Primitive::Box, kMarking, {t, 0.01f, line}, {3.0f, 0.02f, 0.25f});
            AddPiece(markings, "Dash", Primitive::Box, kMarking, {line, 0.01f, t}, {0.25f, 0.02f, 3.0f});
        }
}

// A lamp post at a corner of every crossing, its head over the road and lit.
void AddStreetLights(GameObject& scenery)
{
    // The group's name differs from the "StreetLights" that DressProps looks up, which keeps these
    // posts, already complete, from being dressed as hanging lights.
    GameObject& lights = scenery.CreateChild("LampPosts");
    int n = 0;
    for (float x : kStreets)
        for (float z : kStreets) {
            const float sx = (n % 2 == 0) ? 1.0f : -1.0f;
            // As z is the inner loop, n / 5 is the index of the x street, so the 5 must match the
            // number of streets. For n = 6, at x -40 and z -40, sx is 1 and sz is -1, and the post
            // stands at (-33, -47).
            const float sz = (n / 5 % 2 == 0) ? 1.0f : -1.0f;
            ++n;
            GameObject& post = lights.CreateChild("StreetLight");
            // On the pavement's corner, clear of the building behind it.
            post.transform.SetLocalPosition({x + sx * 7.0f, 0.0f, z + sz * 7.0f});
            AddMesh(post, Primitive::Cylinder, kSteel, {0, 2.75f, 0}, {0.18f, 5.5f, 0.18f});
            // The arm points from the post back to the road, hence -sx. The lamp at its end is 7 -
            // 1.4 = 5.6 from the street's centre line.
            AddMesh(post, Primitive::Box, kSteel, {-sx * 0.7f, 5.45f, 0}, {1.5f, 0.1f, 0.12f});
            GameObject& head = post.CreateChild("Lamp");
            head.transform.SetLocalPosition({-sx * 1.4f, 5.3f, 0});
            AddMesh(head, Primitive::Box, kLamp, {}, {0.5f, 0.15f, 0.3f});
            auto& light = head.AddComponent<Light>();
            light.type = LightType::Point;
            light.color = {1.0f, 0.85f, 0.6f, 1.0f};
            light.intensity = 1.2f;
            light.range = 14.0f;
        }
}

void AddSun(GameObject& scenery)
{
    GameObject& sun = scenery.CreateChild("Sun");
    // Low in the afternoon sky, so walls cast long shadows across the streets.
    sun.transform.SetLocalEulerAngles({48.0f, 35.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    light.color = {1.0f, 0.95f, 0.85f, 1.0f};
    light.intensity = 1.0f;
}

// Sets only the four values given; sizes, colours, gravity and blending are filled in by the
// caller through the returned reference.
EffectEmitter& AddEmitter(GameObject& parent, const char* name, int budget, float life, float speed, float spread)
{
    auto& e = parent.CreateChild(name).AddComponent<EffectEmitter>();
    e.budget = budget;
    e.life = life;
    e.speed = speed;
    e.spread = spread;
    return e;
}

void AddShotEffects(GameObject& root, WeaponRoster& roster, GameObject& aim)
{
    auto& fx = root.AddComponent<ShotEffects>();
    fx.roster = &roster;
    (void)aim;
    EffectEmitter& tracers = AddEmitter(root, "Tracers", 16, 0.12f, 220.0f, 0.0f);
    tracers.startSize = tracers.endSize = 0.05f;
    tracers.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
    tracers.endColor = {1.0f, 0.7f, 0.3f, 0.6f};
    tracers.additive = true;
    EffectEmitter& sparks = AddEmitter(root, "Sparks", 64, 0.3f, 5.0f, 0.7f);
    sparks.startSize = 0.06f;
    sparks.endSize = 0.02f;
    sparks.gravity = {0, -9.8f, 0};
    sparks.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    sparks.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    sparks.additive = true;
    // Marks have no speed and a life of 20, far longer than the other effects, and fade because
    // only the alpha of the end colour differs.
    EffectEmitter& marks = AddEmitter(root, "Marks", 48, 20.0f, 0.0f, 0.0f);
    marks.startSize = marks.endSize = 0.14f;
    marks.startColor = {0.85f, 0.85f, 0.85f, 1.0f};
    marks.endColor = {0.85f, 0.85f, 0.85f, 0.0f};
    marks.look = ParticleLook::Mark;
    // Grit thrown off concrete and brick: a brown-grey puff that spreads and settles.
    EffectEmitter& dust = AddEmitter(root, "Dust", 48, 0.9f, 2.2f, 0.45f);
    dust.startSize = 0.1f;
    dust.endSize = 0.6f;
    dust.gravity = {0.0f, -1.2f, 0.0f};
    dust.startColor = {0.62f, 0.58f, 0.5f, 0.75f};
    dust.endColor = {0.7f, 0.67f, 0.6f, 0.0f};
    EffectEmitter& puffs = AddEmitter(root, "Puffs", 48, 0.5f, 1.2f, 0.8f);
    puffs.startSize = 0.15f;
    puffs.endSize = 0.45f;
    puffs.startColor = {0.55f, 0.08f, 0.06f, 0.9f};
    puffs.endColor = {0.4f, 0.3f, 0.28f, 0.0f};
    EffectEmitter& arc = AddEmitter(root, "GrenadeArc", 48, 0.8f, 0.0f, 0.0f);
    arc.startSize = arc.endSize = 0.08f;
    arc.startColor = {0.9f, 0.9f, 0.7f, 0.8f};
    arc.endColor = {0.9f, 0.9f, 0.7f, 0.0f};
    arc.additive = true;
    EffectEmitter& blast = AddEmitter(root, "BlastFlash", 40, 0.45f, 7.0f, 1.0f);
    blast.startSize = 1.2f;
    blast.endSize = 2.5f;
    blast.startColor = {1.0f, 0.75f, 0.3f, 1.0f};
    blast.endColor = {0.8f, 0.2f, 0.05f, 0.0f};
    blast.additive = true;
    EffectEmitter& smoke = AddEmitter(root, "Smoke", 40, 3.0f, 1.5f, 1.0f);
    smoke.startSize = 1.0f;
    smoke.endSize = 4.0f;
    smoke.gravity = {0, 0.6f, 0};
    smoke.startColor = {0.3f, 0.29f, 0.27f, 0.8f};
    smoke.endColor = {0.5f, 0.5f, 0.5f, 0.0f};
    GameObject& flash = root.CreateChild("BlastLight");
    auto& light = flash.AddComponent<Light>();
    light.color = {1.0f, 0.7f, 0.3f, 1.0f};
    light.intensity = 4.0f;
    light.range = 18.0f;
    // The light starts switched off and is handed to ShotEffects below with the emitters.
    light.SetEnabled(false);
    fx.tracers = &tracers;
    fx.sparks = &sparks;
    fx.marks = &marks;
    fx.dust = &dust;
    fx.puffs = &puffs;
    fx.grenadeArc = &arc;
    fx.blastFlash = &blast;
    fx.smoke = &smoke;
    fx.blastLight = &light;
}

// Two rails and a rung every 30 cm, as one mesh in the ladder's space: its trigger's
// box, x across the wall, the wall behind it (-z).
MeshPtr LadderMesh(Vec3 trigger)
{
    static const Mesh kBox = BoxMesh();
    Mesh ladder;
    // The ladder stands 0.08 in front of the trigger's back face, the side of the wall: a trigger
    // 1 deep puts it at z -0.42.
    const float back = -trigger.z * 0.5f + 0.08f;
    for (float x : {-0.25f, 0.25f}) {
        AppendMesh(ladder, kBox, {x, 0.0f, back}, {}, {0.06f, trigger.y, 0.06f});
    }
    // The first rung is 0.3 above the foot, at -1.2 for a trigger 3 high, and the loop stops below
    // the top.
    for (float y = -trigger.y * 0.5f + 0.3f; y < trigger.y * 0.5f; y += 0.3f) {
        AppendMesh(ladder, kBox, {0.0f, y, back}, {}, {0.5f, 0.04f, 0.04f});
    }
    return std::make_shared<const Mesh>(std::move(ladder));
}

void DressLadders(GameObject& ladders)
{
    for (const auto& child : ladders.Children()) {
        const auto* trigger = child->GetComponent<BoxCollider>();
        if (!trigger || !trigger->isTrigger) continue;
        auto& r = child->AddComponent<MeshRenderer>();
        r.mesh = LadderMesh(trigger->size);
        r.material = kSteel;
        // The mesh is built round the origin, so it needs the trigger's own offset to line up with
        // the box that is climbed.
        r.center = trigger->center;
    }
}

// A post from the ground up to a light hung in the air, and the lamp it shines from.
void DressHangingLights(GameObject& lights)
{
    for (const auto& child : lights.Children()) {
        if (!child->GetComponent<Light>()) continue;
        const float height = child->Position().y;
        AddMesh(*child, Primitive::Box, kLamp, {0.0f, 0.1f, 0.0f}, {0.6f, 0.2f, 0.6f});
        // For a light 6 up, the pole is 6 long and centred 2.9 below it, so its top ends in the
        // middle of the lamp box. This takes the light's height as the distance to a ground at y
        // 0.
        AddMesh(*child, Primitive::Cylinder, kSteel, {0.0f, -height * 0.5f + 0.1f, 0.0f}, {0.2f, height, 0.2f});
    }
}

// The turning prop: four blades turn with it; its mast stands apart, still.
void DressWindmill(World& world, GameObject& windmill)
{
    static const Mesh kBox = BoxMesh();
    Mesh blades;
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const Quat turn = Quat::AngleAxis(angle, {0.0f, 0.0f, 1.0f});
        // The same turn is applied to the blade's place and to the blade itself, so each points
        // away from the hub. A blade 4 long centred 2.2 out covers 0.2 to 4.2.
        AppendMesh(blades, kBox, turn * Vec3{0.0f, 2.2f, 0.0f}, turn, {0.5f, 4.0f, 0.08f});
    }
    auto& r = windmill.AddComponent<MeshRenderer>();
    r.mesh = std::make_shared<const Mesh>(std::move(blades));
    r.material = kConcrete;
    AddMesh(windmill, Primitive::Cylinder, kSteel, {0.0f, 0.0f, -0.2f}, {0.6f, 0.6f, 0.6f}).eulerAngles = {90.0f, 0.0f,
                                                                                                           0.0f};
    // A root rather than a child, because a child would turn with the blades. It is as tall as the
    // hub is high and centred at half that, so it reaches from y 0 to the hub.
    GameObject& mast = world.CreateRoot("WindmillMast");
    const Vec3 hub = windmill.Position();
    mast.transform.SetLocalPosition({hub.x, hub.y * 0.5f, hub.z - 0.5f});
    AddMesh(mast, Primitive::Cylinder, kSteel, {}, {0.5f, hub.y, 0.5f});
}

}  // namespace

void DressProps(World& world)
{
    if (GameObject* ladders = world.Find("Ladders")) DressLadders(*ladders);
    if (GameObject* lights = world.Find("StreetLights")) DressHangingLights(*lights);
    if (GameObject* windmill = world.Find("Windmill")) DressWindmill(world, *windmill);
}

// Keeps the addresses of the two objects, so both must still exist when Place is called.
DressingAhead::DressingAhead(std::future<std::shared_ptr<const StreetDressing>> making, GameObject& props,
                             GameObject& ground)
    : making_(std::move(making)), props_(&props), ground_(&ground)
{}

DressingAhead::DressingAhead(DressingAhead&&) noexcept = default;

// A dressing never placed is still waited for: the worker reads the caller's layout copy only.
DressingAhead::~DressingAhead() = default;

void DressingAhead::Place()
{
    // Taking the result empties the future, so a second call does nothing. The first call blocks
    // until the dressing is ready, and an exception thrown in the making comes out here.
    if (!making_.valid()) return;
    const std::shared_ptr<const StreetDressing> dressing = making_.get();
    PlaceStreetDressing(*dressing, *props_, *ground_);
}

DressingAhead DressMapAhead(World& world, GameObject& map, const LevelLayout& layout)
{
    // Static, so the task below can use it without a capture and after this function has returned.
    static const StreetSurfaces kSurfaces{kAsphalt, kPavement, kKerb, kBrick, kConcrete};
    Cover(map, layout.ground, kAsphalt);
    for (const LevelBox& wall : layout.walls) Cover(map, wall, kConcrete);
    DressBuildings(map, layout);
    GameObject& scenery = world.CreateRoot("Scenery");
    // The walls of the blocks, the cover, the pavements and the props, merged and shaded.
    GameObject& props = scenery.CreateChild("Props");
    GameObject& ground = scenery.CreateChild("GroundDressing");
    std::future<std::shared_ptr<const StreetDressing>> making;
    // A dressing that is already kept goes into a future that is ready at once, so Place has a
    // single path for both cases. The value stays in the future after the promise is gone.
    if (auto kept = KeptStreetDressing(layout, kSurfaces)) {
        std::promise<std::shared_ptr<const StreetDressing>> ready;
        ready.set_value(std::move(kept));
        making = ready.get_future();
    } else {
        // A machine out of threads makes it on the caller's, when placed.
        making = std::async(std::launch::async | std::launch::deferred,
                            [layout] { return MakeStreetDressing(layout, kSurfaces); });
    }
    // These pieces are added on the calling thread and do not depend on the street dressing, so
    // they need not wait for it.
    AddMarkings(scenery);
    AddStreetLights(scenery);
    AddSun(scenery);
    return {std::move(making), props, ground};
}

void DressMap(World& world, GameObject& map, const LevelLayout& layout) { DressMapAhead(world, map, layout).Place(); }

void DressSoldier(GameObject& body)
{
    auto& figure = body.AddComponent<SoldierFigure>();
    for (const BodyZone& zone : kSoldierBody) {
        // Zones are stored as centre and size, the figure wants the two corners: a centre of 1.0
        // with a size of 0.4 becomes 0.8 to 1.2. If two zones shared a kind, the later one would
        // win.
        const Bounds box{zone.center - zone.size * 0.5f, zone.center + zone.size * 0.5f};
        if (zone.zone == HitZone::Head) figure.head = box;
        if (zone.zone == HitZone::Torso) figure.torso = box;
        if (zone.zone == HitZone::Legs) figure.legs = box;
    }
}

void DressPlayer(World& world, GameObject& aim, WeaponRoster& roster, const GameObject* scope)
{
    GameObject& eye = aim.CreateChild("Camera");
    auto& camera = eye.AddComponent<Camera>();
    // Read from the saved settings when the player is dressed; this code does not follow later
    // changes.
    camera.fieldOfView = controls::Read(world.GetServices().prefs, controls::FieldOfView);
    camera.zoomWhileActive = scope;
    GameObject& hand = eye.CreateChild("WeaponInHand");
    auto& view = hand.AddComponent<WeaponView>();
    view.roster = &roster;
    // The renderer is made without a shape, which gives the hand a MeshRenderer from the start;
    // the next line relies on finding it.
    AddMesh(hand, Primitive::None, Material{{1, 1, 1, 1}, "", 1.0f, kNoGlow});
    hand.GetComponent<MeshRenderer>()->castShadows = false;
    // Muzzle and ejection port are children of the hand, itself under the camera, so flash, glow,
    // smoke and casings start from the weapon wherever the player looks.
    GameObject& muzzle = hand.CreateChild("MuzzleFlash");
    muzzle.transform.SetLocalPosition({0.0f, 0.04f, 0.62f});
    view.muzzle = &muzzle;
    EffectEmitter& flash = AddEmitter(muzzle, "Flash", 8, 0.05f, 0.5f, 0.6f);
    flash.startSize = 0.16f;
    flash.endSize = 0.26f;
    flash.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
    flash.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
    flash.additive = true;
    flash.look = ParticleLook::Star;
    view.muzzleFlash = &flash;
    // A warm flicker on the walls and the hands for the length of the flash.
    auto& glow = muzzle.CreateChild("MuzzleLight").AddComponent<Light>();
    glow.type = LightType::Point;
    // Warm but not orange, and soon gone with distance: a wall at arm's length is lit, not burnt out.
    glow.color = {1.0f, 0.82f, 0.6f, 1.0f};
    glow.intensity = 1.8f;
    glow.range = 8.0f;
    glow.SetEnabled(false);
    view.muzzleLight = &glow;
    EffectEmitter& smoke = AddEmitter(muzzle, "MuzzleSmoke", 12, 1.4f, 0.35f, 0.5f);
    smoke.startSize = 0.05f;
    smoke.endSize = 0.32f;
    smoke.gravity = {0.15f, 0.35f, 0.0f};  // rises and drifts on the breeze
    smoke.startColor = {0.75f, 0.74f, 0.72f, 0.3f};
    smoke.endColor = {0.8f, 0.8f, 0.8f, 0.0f};
    view.muzzleSmoke = &smoke;
    GameObject& port = hand.CreateChild("EjectionPort");
    port.transform.SetLocalPosition({0.04f, 0.05f, 0.2f});
    view.ejectionPort = &port;
    EffectEmitter& casings = AddEmitter(port, "Casings", 10, 0.7f, 1.6f, 0.2f);
    casings.startSize = casings.endSize = 0.018f;
    casings.gravity = {0.0f, -9.0f, 0.0f};
    casings.startColor = {0.85f, 0.66f, 0.25f, 1.0f};
    casings.endColor = {0.7f, 0.52f, 0.2f, 1.0f};
    view.casings = &casings;
    // Shot effects get a root of their own, so that tracers, marks and blasts are not tied to the
    // turning camera as the muzzle effects are.
    AddShotEffects(world.CreateRoot("ShotEffects"), roster, aim);
}

void DressBomb(GameObject& objective)
{
    GameObject& bomb = objective.CreateChild("BombCase");
    AddMesh(bomb, Primitive::Box, kBombCase, {0, 0.2f, 0}, {0.7f, 0.4f, 0.45f});
    // The parts are stacked: the case ends at 0.4, this stem runs from 0.4 to 0.5, and the lamp
    // centred at 0.53 sinks slightly into it.
    AddMesh(bomb, Primitive::Cylinder, kSteel, {0.0f, 0.45f, 0.0f}, {0.12f, 0.1f, 0.12f});
    GameObject& lampObject = bomb.CreateChild("TimerLamp");
    lampObject.transform.SetLocalPosition({0.0f, 0.53f, 0.0f});
    auto& lamp = AddMesh(lampObject, Primitive::Sphere, kBombLamp, {}, {0.09f, 0.09f, 0.09f});
    auto& light = lampObject.AddComponent<Light>();
    light.color = {1.0f, 0.1f, 0.05f, 1.0f};
    light.intensity = 2.0f;
    light.range = 4.0f;
    // The blinker gets both the light and the lamp's mesh, so it can change the two together.
    auto& blink = bomb.AddComponent<BlinkingLight>();
    blink.light = &light;
    blink.lamp = &lamp;
}

void DressCapturePoint(GameObject& objective, const Collider* zone, const Image* progress, const GameObject* player)
{
    GameObject& ground = objective.CreateChild("ZoneMarking");
    AddMesh(ground, Primitive::Box, kZone, {0, 0.03f, 0}, {4.0f, 0.04f, 4.0f});
    AddMesh(ground, Primitive::Cylinder, kSteel, {-1.8f, 1.5f, -1.8f}, {0.08f, 3.0f, 0.08f});
    AddMesh(ground, Primitive::Box, kZone, {-1.3f, 2.7f, -1.8f}, {1.0f, 0.6f, 0.03f});
    GameObject& fillObject = ground.CreateChild("Fill");
    // The fill starts with no width or depth, and ZoneFill gets its address along with the
    // progress image, the zone and the player. Its top at 0.08 is above the marking's at 0.05, so
    // the fill is not hidden under it.
    auto& fill = AddMesh(fillObject, Primitive::Box, kZoneFill, {0, 0.06f, 0}, {0.0f, 0.04f, 0.0f});
    auto& zoneFill = ground.AddComponent<ZoneFill>();
    zoneFill.progress = progress;
    zoneFill.zone = zone;
    zoneFill.player = player;
    zoneFill.fill = &fill;
}

}  // namespace sl::level_look
