#include "render/ScenePass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "render/Figure.h"
#include "render/Mesh.h"
#include "render/Model.h"

namespace sl {

namespace {

glm::vec3 V(Vec3 v) { return {v.x, v.y, v.z}; }

glm::mat4 Rotation(Vec3 euler)
{
    // Yaw, then pitch, then roll: the order the game's angles are read in.
    glm::mat4 r = glm::rotate(glm::mat4(1.0f), glm::radians(euler.y), {0.0f, 1.0f, 0.0f});
    r = glm::rotate(r, glm::radians(euler.x), {1.0f, 0.0f, 0.0f});
    return glm::rotate(r, glm::radians(euler.z), {0.0f, 0.0f, 1.0f});
}

bool SameMaterial(const Material& a, const Material& b)
{
    return a.color == b.color && a.emission == b.emission && a.tiling == b.tiling && a.texture == b.texture;
}

Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

// Six planes, inward normals, from the view-projection matrix.
class Frustum {
public:
    Frustum(const glm::mat4& m, glm::vec3 eye, float tinyAngle) : eye_(eye), tinyAngle_(tinyAngle)
    {
        for (int i = 0; i < 3; ++i)
            for (int sign : {1, -1}) {
                glm::vec4 p;
                for (int c = 0; c < 4; ++c) p[c] = m[c][3] + static_cast<float>(sign) * m[c][i];
                planes_[static_cast<std::size_t>(i * 2 + (sign > 0 ? 0 : 1))] = p / glm::length(glm::vec3(p));
            }
    }

    // The box from the unit cube under `transform` is (partly) inside, and not so far
    // that it would cover less than about a pixel.
    bool SeesBox(const glm::mat4& transform) const
    {
        const glm::vec3 centre(transform[3]);
        // Half extents of the transformed unit cube along the world axes.
        const glm::vec3 half = 0.5f * (glm::abs(glm::vec3(transform[0])) + glm::abs(glm::vec3(transform[1])) +
                                       glm::abs(glm::vec3(transform[2])));
        if (glm::length(half) < glm::length(centre - eye_) * tinyAngle_) return false;
        for (const glm::vec4& p : planes_) {
            const float reach = glm::dot(half, glm::abs(glm::vec3(p)));
            if (glm::dot(glm::vec3(p), centre) + p.w + reach < 0.0f) return false;
        }
        return true;
    }

    bool SeesSphere(glm::vec3 centre, float radius) const
    {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

    glm::vec3 Eye() const { return eye_; }

private:
    std::array<glm::vec4, 6> planes_;
    glm::vec3 eye_;
    float tinyAngle_;
};

// The box round a mesh made by code, worked out once: a merged street holds thousands of
// vertices that culling would otherwise walk every frame. An entry whose mesh has gone is
// worked out again for whatever mesh takes its address.
Bounds CachedBounds(const MeshPtr& mesh)
{
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        Bounds bounds;
    };
    static std::unordered_map<const Mesh*, Entry> cache;
    auto [it, added] = cache.try_emplace(mesh.get());
    if (added || it->second.mesh.expired() || it->second.mesh.lock() != mesh) {
        if (cache.size() > 4096) {
            std::erase_if(cache, [](const auto& e) { return e.second.mesh.expired(); });
            it = cache.try_emplace(mesh.get()).first;
        }
        it->second = {mesh, MeshBounds(*mesh)};
    }
    return it->second.bounds;
}

class Collector {
public:
    Collector(SceneView& view, const Frustum& frustum) : view_(view), frustum_(frustum) {}

    void Add(std::vector<DrawBatch>& batches, const MeshPtr& mesh, const Material& material, const glm::mat4& at)
    {
        for (DrawBatch& b : batches)
            if (b.mesh == mesh && SameMaterial(b.material, material)) {
                b.instances.push_back(at);
                return;
            }
        batches.push_back({mesh, material, {at}});
    }

    void AddMesh(const MeshRenderer& r, const glm::mat4& objectMatrix, bool inHand)
    {
        glm::mat4 at = glm::translate(objectMatrix, V(r.center));
        // Most meshes sit square on their object: no turn to work out.
        if (r.eulerAngles.x != 0.0f || r.eulerAngles.y != 0.0f || r.eulerAngles.z != 0.0f)
            at = at * Rotation(r.eulerAngles);
        at[0] *= r.size.x;
        at[1] *= r.size.y;
        at[2] *= r.size.z;
        auto& batches = inHand ? view_.inHand : view_.world;
        if (r.mesh || !r.meshName.empty()) {
            AddModel(batches, r, at, inHand);
            return;
        }
        if (r.primitive == Primitive::None) return;
        if (!inHand && !frustum_.SeesBox(at)) {
            ++view_.culled;
            return;
        }
        ++view_.drawn;
        Add(batches, PrimitiveMesh(r.primitive), r.material, at);
    }

    void AddFigure(const SoldierFigure& figure, const glm::mat4& objectMatrix)
    {
        // One sphere around the whole body culls it before it is posed.
        const glm::vec3 middle(objectMatrix * glm::vec4(0.0f, 0.9f, 0.0f, 1.0f));
        if (!frustum_.SeesSphere(middle, 1.3f)) {
            ++view_.culled;
            return;
        }
        ++view_.drawn;
        // Far off, pouches, sights and the like are under a pixel: only the outline is drawn.
        // A narrow view (the scope) brings the figure near again.
        const float zoom = std::tan(glm::radians(view_.camera.fieldOfView * 0.5f)) / std::tan(glm::radians(30.0f));
        const bool near = glm::length(middle - frustum_.Eye()) * zoom < kFigureDetailRange;
        const Material* surfaces[kFigureSurfaces] = {&figure.uniform, &figure.skin,   &figure.gear,
                                                     &figure.vest,    &figure.weapon, &figure.wound};
        for (const FigurePiece& piece : PoseFigure({figure.head, figure.torso, figure.legs}, figure.Motion(),
                                                   figure.MotionTime(), figure.Speed(), figure.Wounds())) {
            if (piece.detail && !near) continue;
            // Every figure wears the same few surfaces: their batches are found once a frame.
            const auto slot = static_cast<std::size_t>(static_cast<int>(piece.primitive) * kFigureSurfaces +
                                                       static_cast<int>(piece.surface));
            if (figureBatch_[slot] < 0) {
                figureBatch_[slot] = static_cast<int>(view_.world.size());
                view_.world.push_back({PrimitiveMesh(piece.primitive), *surfaces[static_cast<int>(piece.surface)], {}});
            }
            view_.world[static_cast<std::size_t>(figureBatch_[slot])].instances.push_back(objectMatrix *
                                                                                          piece.transform);
        }
    }

    void AddLight(const Light& light, const GameObject& o)
    {
        LightView l;
        l.type = light.type;
        l.position = V(o.Position());
        l.direction = V(o.Forward());
        l.color = glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
        l.range = light.range;
        l.cosHalfCone = std::cos(glm::radians(light.spotAngle * 0.5f));
        if (light.type == LightType::Directional) {
            if (!view_.sun) view_.sun = l;
            return;
        }
        if (light.intensity > 0.0f && frustum_.SeesSphere(l.position, light.range)) view_.lights.push_back(l);
    }

    void AddParticles(const EffectEmitter& e)
    {
        if (e.look == ParticleLook::Mark) {
            AddMarks(e);
            return;
        }
        auto& into = e.look == ParticleLook::Star ? view_.flashes : e.additive ? view_.glows : view_.smokes;
        for (const Particle& p : e.Particles()) {
            const float t = p.life > 0.0f ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            const glm::vec3 at = V(p.position);
            const float size = e.startSize + (e.endSize - e.startSize) * t;
            if (!frustum_.SeesSphere(at, size)) continue;
            const Color c{e.startColor.r + (e.endColor.r - e.startColor.r) * t,
                          e.startColor.g + (e.endColor.g - e.startColor.g) * t,
                          e.startColor.b + (e.endColor.b - e.startColor.b) * t,
                          e.startColor.a + (e.endColor.a - e.startColor.a) * t};
            into.push_back({at, size, c});
        }
    }

private:
    // Marks are decals: a square of the marks' picture lying on the surface, turned about
    // its normal so that no two look alike, lit like the surface. They fade in a few steps,
    // one batch each, so a wall of marks stays a handful of draws.
    void AddMarks(const EffectEmitter& e)
    {
        constexpr float kProud = 0.006f;  // off the surface, clear of its depth
        constexpr float kSteps = 4.0f;
        static const MeshPtr kSquare = PrimitiveMesh(Primitive::Plane);
        for (const Particle& p : e.Particles()) {
            const float t = p.life > 0.0f ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            const float size = e.startSize + (e.endSize - e.startSize) * t;
            const glm::vec3 n = glm::length(V(p.facing)) > 0.5f ? glm::normalize(V(p.facing)) : glm::vec3(0, 1, 0);
            // The shot's effects leave a mark a little out along the normal: drawn just proud.
            const glm::vec3 at = V(p.position) - n * (kMarkStandOff - kProud);
            if (!frustum_.SeesSphere(at, size)) continue;
            const float alpha = e.startColor.a + (e.endColor.a - e.startColor.a) * t;
            const float step = std::ceil(std::clamp(alpha, 0.0f, 1.0f) * kSteps) / kSteps;
            if (step <= 0.0f) continue;
            const glm::vec3 side = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            const glm::vec3 t0 = glm::normalize(glm::cross(side, n));
            const float a = p.turn * 6.2831853f;
            const glm::vec3 u = t0 * std::cos(a) + glm::cross(n, t0) * std::sin(a);
            const glm::vec3 w = glm::cross(u, n);
            glm::mat4 m(1.0f);
            m[0] = glm::vec4(u * size, 0.0f);
            m[1] = glm::vec4(n, 0.0f);
            m[2] = glm::vec4(w * size, 0.0f);
            m[3] = glm::vec4(at, 1.0f);
            const Material look{{e.startColor.r, e.startColor.g, e.startColor.b, std::min(step, 0.99f)},
                                kMarkTexture,
                                kMeshCoordinates,
                                kNoGlow};
            Add(view_.world, kSquare, look, m);
        }
    }

    void AddModel(std::vector<DrawBatch>& batches, const MeshRenderer& r, const glm::mat4& at, bool inHand)
    {
        if (r.mesh) {
            const Bounds b = CachedBounds(r.mesh);
            const glm::mat4 box = glm::scale(glm::translate(at, V((b.min + b.max) * 0.5f)), V(b.max - b.min));
            if (!inHand && !frustum_.SeesBox(box)) {
                ++view_.culled;
                return;
            }
            ++view_.drawn;
            Add(batches, r.mesh, r.material, at);
            return;
        }
        const Model& model = NamedModel(r.meshName);
        if (model.empty()) return;
        ++view_.drawn;
        for (const ModelPart& part : model) {
            if (part.role == ModelRole::Shell && !r.shellShown) continue;
            Material m = r.material;
            m.color = Tinted(m.color, part.tint);
            if (part.texture) {
                m.texture = part.texture;
                m.tiling = kMeshCoordinates;
            }
            const Vec3 moved = part.role == ModelRole::Loose   ? r.looseOffset
                               : part.role == ModelRole::Shell ? r.shellOffset
                                                               : Vec3{};
            Add(batches, part.mesh, m, part.role == ModelRole::Fixed ? at : glm::translate(at, V(moved)));
        }
    }

    static constexpr float kFigureDetailRange = 35.0f;
    SceneView& view_;
    const Frustum& frustum_;
    std::array<int, 6 * kFigureSurfaces> figureBatch_ = [] {
        std::array<int, 6 * kFigureSurfaces> a{};
        a.fill(-1);
        return a;
    }();
};

// The first live camera in scene order (a scene has one, which needs no walk).
const Camera* FirstCamera(const World& world)
{
    const auto& cameras = LiveRenderers(world, RenderKind::Camera);
    if (cameras.size() <= 1) return cameras.empty() ? nullptr : static_cast<const Camera*>(cameras.front());
    const Camera* found = nullptr;
    world.ForEachActive([&](GameObject& o) {
        if (found) return;
        if (auto* c = o.GetComponent<Camera>(); c && c->IsLive()) found = c;
    });
    return found;
}

bool Under(const GameObject& o, const GameObject& ancestor)
{
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

CameraView ViewFrom(const Camera& camera, float aspect)
{
    const GameObject& o = camera.Object();
    CameraView v;
    v.eye = V(o.Position());
    v.fieldOfView = DrawnFieldOfView(camera.ViewAngle(), aspect);
    v.farClip = camera.farClip;
    const glm::vec3 forward = V(o.transform.Forward());
    const glm::vec3 up = V(o.transform.Up());
    // The game's axes are left-handed (x right, y up, z forward).
    v.view = glm::lookAtLH(v.eye, v.eye + forward, up);
    v.projection = glm::perspectiveLH_NO(glm::radians(v.fieldOfView), aspect, camera.nearClip, camera.farClip);
    return v;
}

}  // namespace

float DrawnFieldOfView(float fieldOfView, float aspect)
{
    constexpr float kWidest = 16.0f / 9.0f;
    if (aspect >= kWidest || aspect <= 0.0f) return fieldOfView;
    const float halfTan = std::tan(glm::radians(fieldOfView) * 0.5f) * kWidest / aspect;
    return glm::degrees(2.0f * std::atan(halfTan));
}

glm::mat4 ObjectMatrix(const GameObject& object) { return glm::make_mat4(object.transform.LocalToWorld().m); }

SceneView CollectScene(const World& world, const PassSettings& settings)
{
    SceneView view;
    const Camera* camera = FirstCamera(world);
    if (!camera) return view;
    view.hasCamera = true;
    view.camera = ViewFrom(*camera, settings.aspect);
    // Half a pixel's angle: what is smaller than that across is not drawn.
    const float tinyAngle =
        glm::radians(view.camera.fieldOfView) / static_cast<float>(std::max(settings.viewHeight, 1)) * 0.5f;
    const Frustum frustum(view.camera.projection * view.camera.view, view.camera.eye, tinyAngle);
    Collector collect(view, frustum);
    const GameObject& eye = camera->Object();

    // The lists by kind hold only live components; static_cast is safe by their kind.
    for (const ListedRender* r : LiveRenderers(world, RenderKind::Mesh)) {
        const GameObject& o = r->Object();
        collect.AddMesh(*static_cast<const MeshRenderer*>(r), ObjectMatrix(o), Under(o, eye));
    }
    for (const ListedRender* r : LiveRenderers(world, RenderKind::Figure))
        collect.AddFigure(*static_cast<const SoldierFigure*>(r), ObjectMatrix(r->Object()));
    for (const ListedRender* r : LiveRenderers(world, RenderKind::Light))
        collect.AddLight(*static_cast<const Light*>(r), r->Object());
    for (const ListedRender* r : LiveRenderers(world, RenderKind::Emitter))
        collect.AddParticles(*static_cast<const EffectEmitter*>(r));

    auto distance = [&](const LightView& l) { return glm::length(l.position - view.camera.eye) - l.range * 0.5f; };
    std::sort(view.lights.begin(), view.lights.end(),
              [&](const LightView& a, const LightView& b) { return distance(a) < distance(b); });
    if (static_cast<int>(view.lights.size()) > settings.maxLights)
        view.lights.resize(static_cast<std::size_t>(std::max(settings.maxLights, 0)));
    return view;
}

}  // namespace sl
