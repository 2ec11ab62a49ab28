#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Colliders.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace sl {

class GameObject;
class Image;

class World;

// The kinds of render component a world keeps listed while they are live.
enum class RenderKind { Camera, Mesh, Figure, Light, Emitter, Count };

// A render component its world lists by kind while it is live, so the renderer visits
// the few hundred things it may draw instead of walking every object of the scene.
class ListedRender : public Component {
public:
    ~ListedRender() override;
    ListedRender(const ListedRender&) = delete;
    ListedRender& operator=(const ListedRender&) = delete;

protected:
    explicit ListedRender(RenderKind kind) : kind_(kind) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct RenderListing;
    RenderKind kind_;
    const World* listedIn_ = nullptr;
    std::size_t slot_ = 0;
};

// The live render components of one kind in `world`. The order is the order they came
// alive in, give or take: one that goes takes the place of the last.
const std::vector<const ListedRender*>& LiveRenderers(const World& world, RenderKind kind);

// What the scene shows. Scene builders and game code set these; the renderer only
// reads them, so a headless run carries the same state a window draws.

// The view from its object, looking along the object's forward direction.
class Camera : public ListedRender {
public:
    Camera() : ListedRender(RenderKind::Camera) {}
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClip = 0.05f;
    float farClip = 300.0f;
    // While this object is active (the sniper scope overlay) the view narrows.
    const GameObject* zoomWhileActive = nullptr;
    float zoomedFieldOfView = 14.0f;
    // Aiming down the sights narrows the view by this factor (1: not at all).
    float aimZoom = 1.0f;

    float ViewAngle() const;
};

enum class Primitive { None, Box, Plane, Cylinder, Capsule, Sphere };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    // The share of the sky's light that reaches the vertex (1: open, less in corners and
    // under things), baked by whoever builds the mesh.
    float occlusion = 1.0f;
};

// Triangles made by code; counter-clockwise seen from outside.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // The last this many indices are fine dressing, which the lowest qualities leave out.
    std::size_t fineIndices = 0;
};
using MeshPtr = std::shared_ptr<const Mesh>;

// No light of its own. (A Color left to its defaults is opaque white, which glows.)
inline constexpr Color kNoGlow{0.0f, 0.0f, 0.0f, 0.0f};

// How a surface looks. `texture` is a resource path ("textures/brick"); `tiling` is
// texture repeats a metre, so walls of any size keep their bricks the same size.
struct Material {
    Color color;
    std::string texture;
    float tiling = 0.5f;
    Color emission = kNoGlow;  // glows without light (lamps, windows at dusk)

    friend bool operator==(const Material&, const Material&) = default;
};

// One mesh on its object: a primitive, a mesh from the renderer's library by name
// ("Weapon7"), or one made by code, in that order of precedence: code, name, primitive.
// `center` and `size` place the unit-sized mesh in the object's space, like a box collider.
class MeshRenderer : public ListedRender {
public:
    MeshRenderer() : ListedRender(RenderKind::Mesh) {}
    Primitive primitive = Primitive::Box;
    std::string meshName;
    MeshPtr mesh;
    Material material;
    Vec3 center;
    Vec3 size{1.0f, 1.0f, 1.0f};
    Vec3 eulerAngles;  // turns the mesh about its center, in the object's space
    bool castShadows = true;
    // A library model's moving parts, in the model's space, set by whoever animates it:
    // where its loose part (a weapon's magazine, a revolver's cylinder) is from its place
    // at rest, and a shell on its way in, shown only while `shellShown`.
    Vec3 looseOffset;
    Vec3 shellOffset;
    bool shellShown = false;
};

enum class LightType { Directional, Point, Spot };

// A light on its object; a directional light shines along the object's forward direction.
class Light : public ListedRender {
public:
    Light() : ListedRender(RenderKind::Light) {}
    LightType type = LightType::Point;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 45.0f;  // full cone, in degrees
    Color color;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float life = 1.0f;
    Vec3 facing;        // a lying particle's surface normal
    float turn = 0.0f;  // a lying particle's turn about it, 0 to 1 of a full turn
};

// How a particle is drawn: a soft round blob, a star of rays (a muzzle flash), or a mark
// lying flat on the surface it was left on, facing along the direction it was emitted with.
enum class ParticleLook { Soft, Star, Mark };

// Particles from its object. The budget bounds what one emitter may hold: a burst
// beyond it is cut short, so a fire fight never costs more than the level allows.
class EffectEmitter : public ListedRender {
public:
    EffectEmitter() : ListedRender(RenderKind::Emitter) {}
    int budget = 32;
    float life = 0.5f;    // seconds a particle lives
    float speed = 2.0f;   // metres a second at birth
    float spread = 1.0f;  // 0: straight along the object's forward, 1: any direction
    float startSize = 0.1f;
    float endSize = 0.1f;
    Vec3 gravity;
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool additive = false;  // glows (sparks, flashes) rather than covers (smoke)
    float rate = 0.0f;      // particles a second while the object is active
    // Marks keep the newest: past the budget, a new one takes the oldest's place.
    ParticleLook look = ParticleLook::Soft;

    // Emits up to `count` particles now at `where` (world space), within the budget.
    void Emit(int count, Vec3 where, Vec3 direction);
    void Emit(int count, Vec3 where);
    void Emit(int count);
    const std::vector<Particle>& Particles() const { return particles_; }

protected:
    void Update() override;
    void OnDisable() override
    {
        particles_.clear();
        ListedRender::OnDisable();
    }

private:
    float NextRandom();  // its own numbers: effects never shift the game's random draws
    std::vector<Particle> particles_;
    float rateCarry_ = 0.0f;
    std::uint32_t noise_ = 0x9e3779b9u;
};

enum class FigureMotion { Walk, Run, Aim, Fire, Hit, Death, Throw };

// The part of a figure a hit box covers.
enum class FigurePart { Head, Torso, Legs };

// Where a shot struck a figure, in the body object's space: the part, and the point on it.
struct FigureWound {
    FigurePart part = FigurePart::Torso;
    Vec3 point;
};

// A soldier drawn as a low-poly figure on a small skeleton. Its proportions come from
// the soldier's hit boxes, so a shot lands where the body is drawn. It sits on the
// soldier's body object and follows the soldier on its parent: walking or running by
// its speed, aiming while it stands, hit when it loses hit points, death once dead.
// The kit, which knows the soldier, moves it on (kit/ShooterViews.cpp).
class SoldierFigure : public ListedRender {
public:
    SoldierFigure() : ListedRender(RenderKind::Figure) {}
    static constexpr float kRunSpeed = 2.5f;  // metres a second from which it runs
    static constexpr float kHitLength = 0.35f;
    static constexpr float kFireLength = 0.15f;
    static constexpr float kThrowLength = 0.8f;
    static constexpr std::size_t kMaxWounds = 4;  // the oldest goes first

    Bounds head;  // in the body object's space
    Bounds torso;
    Bounds legs;
    Material uniform{{0.32f, 0.36f, 0.24f, 1.0f}, "textures/camouflage", 2.0f, kNoGlow};
    Material skin{{0.86f, 0.67f, 0.52f, 1.0f}, "", 1.0f, kNoGlow};
    Material gear{{0.18f, 0.2f, 0.16f, 1.0f}, "textures/metal", 2.0f, kNoGlow};
    Material vest{{0.42f, 0.38f, 0.26f, 1.0f}, "", 1.0f, kNoGlow};
    Material weapon{{0.07f, 0.07f, 0.075f, 1.0f}, "textures/metal", 4.0f, kNoGlow};
    Material wound{{0.4f, 0.03f, 0.02f, 1.0f}, "", 1.0f, kNoGlow};

    FigureMotion Motion() const { return motion_; }
    float MotionTime() const { return motionTime_; }  // seconds since the motion began
    float Speed() const { return speed_; }
    // Where shots struck, oldest first; a hit motion flinches away from the newest.
    const std::vector<FigureWound>& Wounds() const { return wounds_; }
    // A shot fired by the soldier: the fire motion plays over the aim.
    void Fire() { StartMotion(FigureMotion::Fire); }
    // A grenade thrown: the arm winds back and swings over.
    void Throw() { StartMotion(FigureMotion::Throw); }
    // A hit on `part` at `point` (world space): the flinch plays and the mark stays.
    void TakeHit(FigurePart part, Vec3 point);

protected:
    void Start() override;
    void Update() override;

private:
    void StartMotion(FigureMotion motion);
    FigureMotion motion_ = FigureMotion::Walk;
    float motionTime_ = 0.0f;
    float speed_ = 0.0f;
    Vec3 lastPosition_;
    float lastHitPoints_ = 0.0f;
    int hitsSeen_ = 0;
    std::vector<FigureWound> wounds_;
};

// A lamp that blinks (a bomb's timer): its light and its glowing mesh on and off together.
class BlinkingLight : public Component {
public:
    float period = 1.0f;      // seconds from one flash to the next
    float onFraction = 0.3f;  // of the period the lamp is lit
    Light* light = nullptr;
    MeshRenderer* lamp = nullptr;

    bool Lit() const;

protected:
    void Update() override;
};

// An objective's zone on the ground and its fill: the fill grows with the HUD's shared
// progress ring while the player stands in this zone, so only the zone being taken fills.
class ZoneFill : public Component {
public:
    const Image* progress = nullptr;
    const Collider* zone = nullptr;
    const GameObject* player = nullptr;
    MeshRenderer* fill = nullptr;
    float fullSize = 4.0f;  // across, when the ring is full

protected:
    void Update() override;
};

}  // namespace sl
