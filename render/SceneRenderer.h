#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Render.h"
#include "render/DynamicResolution.h"
#include "render/GlShader.h"
#include "render/GlTexture.h"
#include "render/Quality.h"
#include "render/ScenePass.h"

namespace sl {

class Resources;
class ShadowMap;
class World;

// What one drawn frame cost.
struct SceneStats {
    int drawCalls = 0;
    int instances = 0;
    int lights = 0;
    int particles = 0;
    float renderScale = 1.0f;    // of the window the 3D view was drawn at
    bool coveredWindow = false;  // every pixel of the window was written
    bool still = false;          // nothing in the view moved: the last picture was shown again
};

// The 3D scene on OpenGL 3.3 core (within the OpenGL ES 3.0 subset): the sky, the level
// and soldiers shaded by the sun, an ambient and the nearest lights, with fog; the sun's
// shadow map and multisampling at the higher qualities; the weapon in hand over the
// world; particles last. It reads the scene and writes nothing back. Needs a current
// GL context for its whole life.
class SceneRenderer {
public:
    // Null, with the reason in `error`, when a shader does not build.
    static std::unique_ptr<SceneRenderer> Create(Resources& resources, std::string* error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene into the default framebuffer of `width` x `height` pixels, at the
    // world's graphics quality level. The UI is drawn over it afterwards. Without a camera
    // (the menus, the loading panel) nothing is drawn, and the programs the quality will
    // need are built one a frame, so a mission's first frames do not wait for them.
    SceneStats Draw(const World& world, int width, int height);

    // On (the default), the 3D view's scale follows the frame time between 0.5 and the
    // quality's own scale; off, it stays at the quality's scale.
    void SetDynamicResolution(bool on) { dynamicResolution_ = on; }
    bool DynamicResolutionOn() const { return dynamicResolution_; }
    // Builds every program the quality needs now.
    void Warm(int qualityLevel);
    // Draws the world's view once where no one sees it, a corner of the off-screen target
    // and of the window it is laid over, so that every program, mesh and texture the view needs is
    // built and uploaded, and the driver has readied its own code for each. Meant for a
    // scene just loaded, before its first frame; leaves the frame-time and still-view
    // bookkeeping as it found them. False when the world has no camera to draw from.
    bool Rehearse(const World& world, int width, int height);

private:
    struct GpuMesh;
    struct Target;

    static constexpr int kRehearsalSide = 8;  // pixels of the corner a rehearsal draws

    explicit SceneRenderer(Resources& resources);
    // One frame at the given scale of the window; Draw picks the scale.
    SceneStats DrawAt(const World& world, int width, int height, float scale);
    void AddRehearsalParticles(SceneView& view);
    const GpuMesh& MeshFor(const MeshPtr& mesh);
    const GlTexture* TextureFor(const std::string& path);
    // `shadowTaps` 0: no shadows.
    const GlShader& LitProgram(int lights, bool textured, int shadowTaps, bool vertexLit);
    // The next program the quality needs that is not built yet; false once all are.
    bool WarmOne(const QualityPreset& quality);
    // Uploads every batch's places in one buffer; returns where each batch's begin.
    std::vector<std::size_t> UploadInstances(const std::vector<const DrawBatch*>& batches);
    void DrawBatches(const std::vector<const DrawBatch*>& batches, const std::vector<std::size_t>& starts,
                     bool translucent, const SceneView& view, bool shadows, SceneStats& stats);
    void DrawDepth(const std::vector<const DrawBatch*>& batches, const std::vector<std::size_t>& starts,
                   SceneStats& stats);
    void DrawSky(const SceneView& view, SceneStats& stats);
    // The smoke and glows among the world; with `flashes`, the muzzle flashes, over everything.
    void DrawParticles(const SceneView& view, SceneStats& stats, bool flashes = false);
    void SetLighting(const GlShader& program, const SceneView& view, bool shadows);
    void BindTarget(float scale, int samples, int width, int height);
    // Lays the target's picture over the window; `still`: the view is the one shown last frame.
    void FinishTarget(int width, int height, bool still);
    void StretchPicture(Target& target, int filter);
    void RestoreDefaults();

    Resources& resources_;
    std::map<int, GlShader> litPrograms_;
    GlShader depth_;
    GlShader sky_;
    GlShader particles_;
    GlShader present_;  // lays the 3D view's picture over the window
    std::map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::map<std::string, GlTexture, std::less<>> textures_;
    unsigned instanceBuffer_ = 0;
    unsigned particleVao_ = 0;
    unsigned particleQuad_ = 0;
    unsigned particleBuffer_ = 0;
    unsigned emptyVao_ = 0;
    std::unique_ptr<ShadowMap> shadow_;
    std::unique_ptr<Target> target_;
    glm::mat4 lightViewProjection_{1.0f};
    bool dynamicResolution_ = true;
    DynamicResolution scaler_;
    std::chrono::steady_clock::time_point lastDraw_{};
    bool vertexLit_ = false;  // of the frame being drawn
    bool fineDetail_ = true;  // of the frame being drawn
    int shadowTaps_ = 4;
    bool rehearsing_ = false;
    // The last frame's view and how it was drawn. A paused game under its panel, or any view
    // where nothing moves, is shown again from the off-screen picture instead of drawn afresh.
    struct Still {
        SceneView view;
        int quality = -1;
        float scale = 0.0f;
        int width = 0;
        int height = 0;
    };
    std::optional<Still> still_;
};

}  // namespace sl
