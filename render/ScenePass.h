#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "platform/Render.h"

namespace sl {

class GameObject;
class World;

// A material's tiling that asks for the mesh's own texture coordinates instead of ones
// laid by world position: for what moves with the view (the weapon in hand) or is cut to
// a picture (a mark where a shot hit).
inline constexpr float kMeshCoordinates = -1.0f;

// A mark where a shot hit: the picture laid on the surface, and how far from it the
// shot's effects leave the mark (its normal times this), so that it is drawn just proud.
inline constexpr const char* kMarkTexture = "textures/mark";
inline constexpr float kMarkStandOff = 0.03f;

// One draw: a mesh, a surface, and every place it stands this frame.
struct DrawBatch {
    MeshPtr mesh;
    Material material;
    std::vector<glm::mat4> instances;

    friend bool operator==(const DrawBatch&, const DrawBatch&) = default;
};

struct LightView {
    LightType type = LightType::Point;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{1.0f};  // times the intensity
    float range = 10.0f;
    float cosHalfCone = -1.0f;

    friend bool operator==(const LightView&, const LightView&) = default;
};

struct ParticleView {
    glm::vec3 position;
    float size;
    Color color;

    friend bool operator==(const ParticleView&, const ParticleView&) = default;
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    float fieldOfView = 60.0f;
    float farClip = 300.0f;

    friend bool operator==(const CameraView&, const CameraView&) = default;
};

// What one frame shows, collected from the scene by a walk like the state dump's.
struct SceneView {
    bool hasCamera = false;
    CameraView camera;
    std::vector<DrawBatch> world;   // the level and the soldiers, culled to the view
    std::vector<DrawBatch> inHand;  // drawn under the camera: the weapon, over the world
    std::optional<LightView> sun;
    std::vector<LightView> lights;      // nearest to the eye first, at most the limit asked for
    std::vector<ParticleView> glows;    // added light: sparks, flashes, tracers
    std::vector<ParticleView> flashes;  // added light as stars of rays: muzzle flashes
    std::vector<ParticleView> smokes;   // covering: smoke, dust, marks
    int drawn = 0;                      // meshes placed
    int culled = 0;                     // meshes outside the view or too small to see

    // Equal views draw the same picture.
    friend bool operator==(const SceneView&, const SceneView&) = default;
};

struct PassSettings {
    float aspect = 16.0f / 9.0f;
    int maxLights = 4;
    int viewHeight = 720;  // pixels: meshes smaller than about a pixel are left out
};

// The vertical angle a camera of `fieldOfView` degrees is drawn with. A screen narrower than
// 16:9 keeps the 16:9 width of the view and shows more above and below, so the weapon in hand
// stays where it is on a wide screen, clear of the HUD's bottom corners.
float DrawnFieldOfView(float fieldOfView, float aspect);

// Where an object's mesh space lies in the world.
glm::mat4 ObjectMatrix(const GameObject& object);

// Walks the active scene from its first live camera; without one nothing is drawn.
SceneView CollectScene(const World& world, const PassSettings& settings);

}  // namespace sl
