#pragma once

#include <future>
#include <memory>

#include "platform/Math.h"
#include "platform/Render.h"

namespace sl {

class GameObject;
class Collider;
class Image;
class World;
class WeaponRoster;
struct LevelLayout;

// What the mission level looks like: the render components its builder adds to the
// objects it makes. Nothing here changes what collides or what the game rules see.
namespace level_look {

// A mesh renderer of a primitive shape on the object, the scenes' one way of giving a thing its look.
MeshRenderer& AddMesh(GameObject& o, Primitive p, const Material& m, Vec3 center = {}, Vec3 size = {1, 1, 1});

// The street, pavements and markings, the buildings with windows and rooftops, walls,
// crates, street lights and the sun.
void DressMap(World& world, GameObject& map, const LevelLayout& layout);

struct StreetDressing;

// The streets' merged meshes on their way to "Scenery": at hand when this process has dressed
// the layout before, else made on a worker while the level's builder goes on with the rest.
class DressingAhead {
public:
    DressingAhead(std::future<std::shared_ptr<const StreetDressing>> making, GameObject& props, GameObject& ground);
    DressingAhead(DressingAhead&&) noexcept;
    ~DressingAhead();
    // Waits for the worker if need be, and puts the meshes in place. Once.
    void Place();

private:
    std::future<std::shared_ptr<const StreetDressing>> making_;
    GameObject* props_;
    GameObject* ground_;
};

// DressMap, with the streets' meshes placed when the caller says.
[[nodiscard]] DressingAhead DressMapAhead(World& world, GameObject& map, const LevelLayout& layout);
// The soldier's figure, built around its hit boxes.
void DressSoldier(GameObject& body);
// The camera on the player's aim, the weapon in hand, and what the shots look like.
void DressPlayer(World& world, GameObject& aim, WeaponRoster& roster, const GameObject* scope);
// A bomb with its blinking timer lamp.
void DressBomb(GameObject& objective);
// A capture point's zone on the ground and its fill.
void DressCapturePoint(GameObject& objective, const Collider* zone, const Image* progress, const GameObject* player);
// The level's props, where the scene has them: rails and rungs on every ladder (children
// of "Ladders" with a trigger), a post and lamp under every flickering street light
// (children of "StreetLights"), a mast and blades on the turning "Windmill".
void DressProps(World& world);

}  // namespace level_look

}  // namespace sl
