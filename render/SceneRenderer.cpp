#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/DisplayState.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "render/SceneShaders.h"
#include "render/ShadowMap.h"

namespace sl {

namespace {

// The look of the afternoon: a pale horizon the fog fades into, a deeper zenith.
constexpr glm::vec3 kZenith{0.32f, 0.5f, 0.78f};
constexpr glm::vec3 kHorizon{0.72f, 0.8f, 0.88f};
constexpr glm::vec3 kSkyAmbient{0.42f, 0.47f, 0.55f};
constexpr glm::vec3 kGroundAmbient{0.24f, 0.22f, 0.2f};
constexpr float kFogDensity = 0.0055f;
// The weapon keeps its size when the scope zooms; at the camera's own angle its flash sits on its muzzle.
constexpr float kHandFieldOfView = 60.0f;
constexpr GLuint kShadowUnit = 1;

bool Translucent(const Material& m) { return m.color.a < 0.999f; }

void Uniform(const GlShader& s, const char* name, glm::vec3 v) { glUniform3fv(s.Uniform(name), 1, glm::value_ptr(v)); }
void Uniform(const GlShader& s, const char* name, const glm::mat4& m)
{
    glUniformMatrix4fv(s.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

struct SceneRenderer::GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    GLsizei coarseCount = 0;  // without the fine dressing at the end
    MeshPtr keep;             // the address stays the key only while the mesh lives

    ~GpuMesh()
    {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
    }
};

// The off-screen picture the 3D view is drawn into, at the quality's render scale and
// samples, with a depth buffer of its own (the window has none), laid over the window at
// the end of the frame. It is kept between frames: a view where nothing moved is shown from it.
struct SceneRenderer::Target {
    int width = 0;
    int height = 0;
    int samples = 0;
    GLuint framebuffer = 0;
    GLuint color = 0;  // a texture when single-sampled, else a renderbuffer
    GLuint depth = 0;
    GLuint resolveFramebuffer = 0;
    GLuint resolveColor = 0;  // a texture
    GLuint picture = 0;       // the texture laid over the window
    int pictureFilter = 0;    // its filter as last set
    // A view held still is shown from the picture already stretched to the window's size:
    // a plain copy costs a software rasteriser much less than a stretch.
    GLuint stretched = 0;
    GLuint stretchedFramebuffer = 0;
    bool stretchedNow = false;  // holds the view now shown

    ~Target()
    {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteFramebuffers(1, &resolveFramebuffer);
        if (samples > 0) {
            glDeleteRenderbuffers(1, &color);
        } else {
            glDeleteTextures(1, &color);
        }
        glDeleteRenderbuffers(1, &depth);
        glDeleteTextures(1, &resolveColor);
        glDeleteFramebuffers(1, &stretchedFramebuffer);
        glDeleteTextures(1, &stretched);
    }
};

SceneRenderer::SceneRenderer(Resources& resources) : resources_(resources) {}

std::unique_ptr<SceneRenderer> SceneRenderer::Create(Resources& resources, std::string* error)
{
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(resources));
    namespace s = scene_shaders;
    // The lit program's plainest build shows that its source compiles; the others are
    // built from the same source when a frame first needs them.
    const std::string plain = "#define LIGHTS 0\n#define VERTEX_LIT 0\n#define SHADOWS 0\n#define SHADOW_TAPS 0\n";
    auto lit = GlShader::Build(plain + s::kLitVertex, plain + "#define TEXTURED 0\n" + s::kLitFragment, error);
    auto depth = lit ? GlShader::Build(s::kDepthVertex, s::kDepthFragment, error) : std::nullopt;
    auto sky = depth ? GlShader::Build(s::kSkyVertex, s::kSkyFragment, error) : std::nullopt;
    auto particles = sky ? GlShader::Build(s::kParticleVertex, s::kParticleFragment, error) : std::nullopt;
    auto present = particles ? GlShader::Build(s::kPresentVertex, s::kPresentFragment, error) : std::nullopt;
    if (!present) return nullptr;
    r->litPrograms_.emplace(0, std::move(*lit));
    r->depth_ = std::move(*depth);
    r->sky_ = std::move(*sky);
    r->particles_ = std::move(*particles);
    r->present_ = std::move(*present);
    r->present_.Use();
    glUniform1i(r->present_.Uniform("uPicture"), 0);
    glUseProgram(0);

    glGenBuffers(1, &r->instanceBuffer_);
    glGenVertexArrays(1, &r->emptyVao_);
    // One quad, drawn once a particle.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &r->particleVao_);
    glBindVertexArray(r->particleVao_);
    glGenBuffers(1, &r->particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, r->particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &r->particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, r->particleBuffer_);
    for (GLuint a : {1u, 2u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>((a - 1) * 4 * sizeof(float))));
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return r;
}

SceneRenderer::~SceneRenderer()
{
    meshes_.clear();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &particleQuad_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const MeshPtr& mesh)
{
    auto& slot = meshes_[mesh.get()];
    if (slot) return *slot;
    slot = std::make_unique<GpuMesh>();
    GpuMesh& g = *slot;
    g.keep = mesh;
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    g.coarseCount = static_cast<GLsizei>(mesh->indices.size() - std::min(mesh->fineIndices, mesh->indices.size()));
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, occlusion)));
    glGenBuffers(1, &g.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 3; a < 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return g;
}

const GlTexture* SceneRenderer::TextureFor(const std::string& path)
{
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        const PicturePtr picture = resources_.LoadPicture(path);
        GlTexture texture;
        // Made on unit 0, so the upload never unbinds the shadow map from its unit.
        glActiveTexture(GL_TEXTURE0);
        if (const TexturePtr pixels = picture ? picture->Pixels() : nullptr) {
            texture = GlTexture::FromPixels(*pixels, {.mipmaps = true, .repeat = true});
            // One mip level a sample: surfaces far off stay smooth at half the cost of blending two.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            // The upload is the copy drawn from: the decoded pixels need not stay.
            if (picture->source) picture->source->DropPixels();
        }
        it = textures_.emplace(path, std::move(texture)).first;
    }
    return it->second.Valid() ? &it->second : nullptr;
}

namespace {

int LitKey(int lights, bool textured, int shadowTaps, bool vertexLit)
{
    return ((lights * 16 + shadowTaps) * 2 + (vertexLit ? 1 : 0)) * 2 + (textured ? 1 : 0);
}

}  // namespace

const GlShader& SceneRenderer::LitProgram(int lights, bool textured, int shadowTaps, bool vertexLit)
{
    const int key = LitKey(lights, textured, shadowTaps, vertexLit);
    auto it = litPrograms_.find(key);
    if (it != litPrograms_.end()) return it->second;
    const std::string shared = "#define LIGHTS " + std::to_string(lights) + "\n#define VERTEX_LIT " +
                               (vertexLit ? "1" : "0") + "\n#define SHADOWS " + (shadowTaps > 0 ? "1" : "0") +
                               "\n#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
    const std::string defines = shared + "#define TEXTURED " + (textured ? "1" : "0") + "\n";
    auto built = GlShader::Build(shared + scene_shaders::kLitVertex, defines + scene_shaders::kLitFragment);
    // The plainest build compiled at creation; a build that adds features but fails falls back to it.
    if (!built) return litPrograms_.at(0);
    return litPrograms_.emplace(key, std::move(*built)).first->second;
}

namespace {

// The quality the game asked for; a world without a display state draws at the highest.
int QualityLevelOf(const World& world)
{
    const DisplayState* display = world.GetServices().display;
    return display ? display->qualityLevel : DisplayState::kHighestQuality;
}

int LightStep(int count)
{
    for (int step : scene_shaders::kLightSteps)
        if (step >= count) return step;
    return scene_shaders::kMaxLights;
}

}  // namespace

bool SceneRenderer::WarmOne(const QualityPreset& quality)
{
    const int most = LightStep(std::min(quality.pointLights, scene_shaders::kMaxLights));
    const bool vertexLit = quality.vertexLighting;
    for (int lights : scene_shaders::kLightSteps) {
        if (lights > most) break;
        for (bool textured : {false, true})
            for (int taps : {0, quality.shadowMapSize > 0 ? quality.shadowTaps : 0}) {
                if (litPrograms_.count(LitKey(lights, textured, taps, vertexLit))) continue;
                LitProgram(lights, textured, taps, vertexLit);
                return true;
            }
    }
    return false;
}

void SceneRenderer::Warm(int qualityLevel)
{
    while (WarmOne(QualityFor(qualityLevel))) {}
}

std::vector<std::size_t> SceneRenderer::UploadInstances(const std::vector<const DrawBatch*>& batches)
{
    std::vector<std::size_t> starts;
    std::vector<glm::mat4> all;
    for (const DrawBatch* b : batches) {
        starts.push_back(all.size());
        all.insert(all.end(), b->instances.begin(), b->instances.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaced whole each frame: the driver hands out fresh storage instead of waiting.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(glm::mat4)), all.data(), GL_STREAM_DRAW);
    return starts;
}

namespace {

void PointInstances(std::size_t first)
{
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(first * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
}

}  // namespace

void SceneRenderer::DrawBatches(const std::vector<const DrawBatch*>& batches, const std::vector<std::size_t>& starts,
                                bool translucent, const SceneView& view, bool shadows, SceneStats& stats)
{
    const int lights = LightStep(std::min(static_cast<int>(view.lights.size()), scene_shaders::kMaxLights));
    for (bool textured : {false, true}) {
        const GlShader* program = nullptr;
        for (std::size_t i = 0; i < batches.size(); ++i) {
            const DrawBatch& b = *batches[i];
            if (Translucent(b.material) != translucent) continue;
            const GlTexture* texture = TextureFor(b.material.texture);
            if ((texture != nullptr) != textured) continue;
            if (!program) {
                program = &LitProgram(lights, textured, shadows ? shadowTaps_ : 0, vertexLit_);
                SetLighting(*program, view, shadows);
            }
            const GpuMesh& mesh = MeshFor(b.mesh);
            const GLsizei count = fineDetail_ ? mesh.indexCount : mesh.coarseCount;
            if (count == 0) continue;
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            PointInstances(starts[i]);
            const Color& c = b.material.color;
            glUniform4f(program->Uniform("uColor"), c.r, c.g, c.b, c.a);
            const Color& e = b.material.emission;
            glUniform3f(program->Uniform("uEmission"), e.r * e.a, e.g * e.a, e.b * e.a);
            glUniform1f(program->Uniform("uTiling"), b.material.tiling);
            if (texture) texture->Bind(0);
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.instances.size()));
            ++stats.drawCalls;
            stats.instances += static_cast<int>(b.instances.size());
        }
    }
}

void SceneRenderer::DrawDepth(const std::vector<const DrawBatch*>& batches, const std::vector<std::size_t>& starts,
                              SceneStats& stats)
{
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = *batches[i];
        if (Translucent(b.material) || b.material.emission.a > 0.0f) continue;
        const GpuMesh& mesh = MeshFor(b.mesh);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        PointInstances(starts[i]);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
    }
}

void SceneRenderer::DrawSky(const SceneView& view, SceneStats& stats)
{
    sky_.Use();
    Uniform(sky_, "uInverseViewProjection", glm::inverse(view.camera.projection * view.camera.view));
    Uniform(sky_, "uSunDirection", view.sun ? glm::normalize(view.sun->direction) : glm::vec3(0.0f, -1.0f, 0.0f));
    Uniform(sky_, "uZenith", kZenith);
    Uniform(sky_, "uHorizon", kHorizon);
    Uniform(sky_, "uFogColor", kHorizon);
    glDepthMask(GL_FALSE);
    // The screen's triangle winds the other way from the world's outward faces.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

void SceneRenderer::SetLighting(const GlShader& lit, const SceneView& view, bool shadows)
{
    lit.Use();
    Uniform(lit, "uViewProjection", view.camera.projection * view.camera.view);
    Uniform(lit, "uLightViewProjection", lightViewProjection_);
    const glm::vec3 sunDirection = view.sun ? glm::normalize(view.sun->direction) : glm::vec3(0.0f, -1.0f, 0.0f);
    Uniform(lit, "uSunDirection", sunDirection);
    Uniform(lit, "uSunColor", view.sun ? view.sun->color : glm::vec3(0.0f));
    Uniform(lit, "uSkyAmbient", kSkyAmbient);
    Uniform(lit, "uGroundAmbient", kGroundAmbient);
    Uniform(lit, "uEye", view.camera.eye);
    Uniform(lit, "uFogColor", kHorizon);
    glUniform1f(lit.Uniform("uFogDensity"), kFogDensity);
    // Slots past the frame's lights stay dark: the program may hold more than are shown.
    std::vector<glm::vec4> positions(scene_shaders::kMaxLights, glm::vec4(0.0f, -1000.0f, 0.0f, 1.0f));
    std::vector<glm::vec3> colors(scene_shaders::kMaxLights, glm::vec3(0.0f));
    const std::size_t count = std::min(view.lights.size(), static_cast<std::size_t>(scene_shaders::kMaxLights));
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = glm::vec4(view.lights[i].position, view.lights[i].range);
        colors[i] = view.lights[i].color;
    }
    glUniform4fv(lit.Uniform("uLightPosition"), scene_shaders::kMaxLights, glm::value_ptr(positions[0]));
    glUniform3fv(lit.Uniform("uLightColor"), scene_shaders::kMaxLights, glm::value_ptr(colors[0]));
    glUniform1i(lit.Uniform("uTexture"), 0);
    glUniform1i(lit.Uniform("uShadowMap"), static_cast<GLint>(kShadowUnit));
    if (shadows) shadow_->BindForSampling(kShadowUnit);
}

void SceneRenderer::DrawParticles(const SceneView& view, SceneStats& stats, bool flashes)
{
    if (flashes && view.flashes.empty()) return;
    const glm::mat4 inverseView = glm::inverse(view.camera.view);
    particles_.Use();
    Uniform(particles_, "uViewProjection", view.camera.projection * view.camera.view);
    Uniform(particles_, "uRight", glm::vec3(inverseView[0]));
    Uniform(particles_, "uUp", glm::vec3(inverseView[1]));
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    // A flash sits just off the muzzle, in front of all but the weapon, which it is drawn over.
    if (flashes) glDisable(GL_DEPTH_TEST);
    const std::vector<ParticleView>* groups[] = {flashes ? &view.flashes : &view.smokes,
                                                 flashes ? nullptr : &view.glows};
    for (const auto* group : groups) {
        if (!group || group->empty()) continue;
        glUniform1f(particles_.Uniform("uStar"), group == &view.flashes ? 1.0f : 0.0f);
        std::vector<float> data;
        data.reserve(group->size() * 8);
        for (const ParticleView& p : *group)
            data.insert(data.end(),
                        {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a});
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
        if (group != &view.smokes) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(group->size()));
        ++stats.drawCalls;
        stats.particles += static_cast<int>(group->size());
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

namespace {

// A single-sampled colour texture of the given size and the framebuffer that draws into it,
// left bound. In the window's order, on desktop GL, it is stored in the window's own byte
// order: a software rasteriser then copies or stretches it onto the window by its fast path.
void MakeColorFramebuffer(int width, int height, GLuint& color, GLuint& framebuffer, bool windowOrder = true)
{
    glGenTextures(1, &color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (windowOrder && epoxy_is_desktop_gl()) {
        // Unsized, so that the driver keeps the order the pixels are given in.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
}

}  // namespace

void SceneRenderer::BindTarget(float scale, int samples, int width, int height)
{
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (!target_ || target_->width != w || target_->height != h || target_->samples != samples) {
        target_ = std::make_unique<Target>();
        Target& t = *target_;
        t.width = w;
        t.height = h;
        t.samples = samples;
        if (samples > 0) {
            glGenRenderbuffers(1, &t.color);
            glBindRenderbuffer(GL_RENDERBUFFER, t.color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glGenFramebuffers(1, &t.framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        } else {
            MakeColorFramebuffer(w, h, t.color, t.framebuffer);
            t.picture = t.color;
        }
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        if (samples > 0) {
            // A multisampled picture is resolved at its own size, into a texture of the same
            // kind of pixels (a resolve cannot change their order), before it is laid over.
            MakeColorFramebuffer(w, h, t.resolveColor, t.resolveFramebuffer, false);
            t.picture = t.resolveColor;
        }
        t.pictureFilter = GL_NEAREST;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer);
    glViewport(0, 0, w, h);
}

void SceneRenderer::FinishTarget(int width, int height, bool still)
{
    if (!target_) return;
    Target& t = *target_;
    const bool sameSize = t.width == width && t.height == height;
    if (!still) {
        t.stretchedNow = false;
        if (t.samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFramebuffer);
            glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    // Laid over as a textured quad with nothing else on: no depth, no blending, no culling.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    present_.Use();
    glBindVertexArray(emptyVao_);
    GLuint source = t.picture;
    if (still && !sameSize) {
        if (!t.stretched) {
            MakeColorFramebuffer(width, height, t.stretched, t.stretchedFramebuffer);
            t.stretchedNow = false;
        }
        if (!t.stretchedNow) {
            glBindFramebuffer(GL_FRAMEBUFFER, t.stretchedFramebuffer);
            glViewport(0, 0, width, height);
            StretchPicture(t, GL_LINEAR);
            t.stretchedNow = true;
        }
        source = t.stretched;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (source == t.picture) {
        StretchPicture(t, sameSize ? GL_NEAREST : GL_LINEAR);
    } else {
        glBindTexture(GL_TEXTURE_2D, source);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Sent on its own: a software rasteriser takes its fast path only in screen tiles where
    // nothing else is drawn, and the interface blended over it next would deny it that in
    // every tile the interface touches.
    glFlush();
}

void SceneRenderer::StretchPicture(Target& t, int filter)
{
    glBindTexture(GL_TEXTURE_2D, t.picture);
    if (filter != t.pictureFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        t.pictureFilter = filter;
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

SceneStats SceneRenderer::Draw(const World& world, int width, int height)
{
    const QualityPreset& quality = QualityFor(QualityLevelOf(world));
    const auto now = std::chrono::steady_clock::now();
    const double sinceLast = lastDraw_ == std::chrono::steady_clock::time_point{}
                                 ? 0.0
                                 : std::chrono::duration<double, std::milli>(now - lastDraw_).count();
    lastDraw_ = now;
    const float scale = dynamicResolution_ ? scaler_.Next(sinceLast, quality.renderScale) : quality.renderScale;
    return DrawAt(world, width, height, scale);
}

bool SceneRenderer::Rehearse(const World& world, int width, int height)
{
    const int level = QualityLevelOf(world);
    const QualityPreset& quality = QualityFor(level);
    Warm(level);
    // The driver readies a program for each way the picture is laid over the window: stretched
    // (a scale under 1, which the dynamic resolution may pick at any frame) and copied at full
    // size. The path the first frame takes goes last, so its target stays made.
    std::vector<float> scales;
    if (quality.renderScale < 1.0f || dynamicResolution_) scales.push_back(std::min(quality.renderScale, 0.75f));
    if (quality.renderScale >= 1.0f) scales.push_back(1.0f);
    // Only a corner is drawn: every mesh, texture and program goes through the driver at a
    // sliver of the pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kRehearsalSide, kRehearsalSide);
    rehearsing_ = true;
    bool drawn = false;
    for (float scale : scales) drawn = DrawAt(world, width, height, scale).coveredWindow;
    glDisable(GL_SCISSOR_TEST);
    if (drawn && dynamicResolution_) {
        // One whole frame, timed, tells the scale the scene can be played at from its first frame.
        const auto start = std::chrono::steady_clock::now();
        DrawAt(world, width, height, quality.renderScale);
        glFinish();
        scaler_.Start(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                      quality.renderScale);
    }
    rehearsing_ = false;
    // What the first real frame measures and compares starts from nothing.
    lastDraw_ = {};
    still_.reset();
    return drawn;
}

SceneStats SceneRenderer::DrawAt(const World& world, int width, int height, float scale)
{
    SceneStats stats;
    const QualityPreset& quality = QualityFor(QualityLevelOf(world));
    stats.renderScale = scale;
    vertexLit_ = quality.vertexLighting;
    fineDetail_ = quality.fineDetail;
    shadowTaps_ = quality.shadowTaps;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const int sceneHeight = static_cast<int>(static_cast<float>(height) * scale);
    SceneView view = CollectScene(world, {aspect, quality.pointLights, sceneHeight});
    if (rehearsing_ && view.hasCamera) AddRehearsalParticles(view);
    // Without a camera (the menus, the loading panel) the backdrop already drawn stays,
    // and the time goes to building what the mission's first frames will need.
    if (!view.hasCamera) {
        WarmOne(quality);
        lastDraw_ = {};
        still_.reset();
        return stats;
    }
    stats.coveredWindow = true;
    const bool unchanged = !rehearsing_ && still_ && still_->quality == QualityLevelOf(world) &&
                           still_->scale == scale && still_->width == width && still_->height == height &&
                           still_->view == view;
    if (unchanged && target_) {
        stats.still = true;
        FinishTarget(width, height, true);
        RestoreDefaults();
        return stats;
    }
    stats.lights = static_cast<int>(view.lights.size()) + (view.sun ? 1 : 0);
    std::vector<const DrawBatch*> world3d;
    for (const DrawBatch& b : view.world) world3d.push_back(&b);
    // Near first: what is hidden behind fails the depth test before it is shaded.
    std::vector<std::pair<float, const DrawBatch*>> byNearness;
    for (const DrawBatch* b : world3d) {
        float nearest = 1e30f;
        for (const glm::mat4& m : b->instances) {
            const float reach =
                glm::length(glm::vec3(m[0])) + glm::length(glm::vec3(m[1])) + glm::length(glm::vec3(m[2]));
            nearest = std::min(nearest, glm::length(glm::vec3(m[3]) - view.camera.eye) - reach * 0.5f);
        }
        byNearness.emplace_back(nearest, b);
    }
    std::stable_sort(byNearness.begin(), byNearness.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < world3d.size(); ++i) world3d[i] = byNearness[i].second;
    std::vector<const DrawBatch*> all = world3d;
    for (const DrawBatch& b : view.inHand) all.push_back(&b);
    const std::vector<std::size_t> starts = UploadInstances(all);
    const std::vector<std::size_t> handStarts(starts.begin() + static_cast<std::ptrdiff_t>(world3d.size()),
                                              starts.end());
    const std::vector<const DrawBatch*> hand(all.begin() + static_cast<std::ptrdiff_t>(world3d.size()), all.end());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The game's axes are left-handed: outward faces wind clockwise on screen.
    glFrontFace(GL_CW);

    bool shadows = quality.shadowMapSize > 0 && view.sun.has_value();
    if (shadows) {
        if (!shadow_ || shadow_->Size() != quality.shadowMapSize)
            shadow_ = std::make_unique<ShadowMap>(quality.shadowMapSize);
        shadows = shadow_->Valid();
    }
    if (shadows) {
        const glm::vec3 forward(glm::inverse(view.camera.view)[2]);
        const glm::vec3 focus = view.camera.eye + glm::vec3(forward.x, 0.0f, forward.z) * (ShadowMap::kReach * 0.5f);
        lightViewProjection_ = shadow_->LightViewProjection(focus, view.sun->direction);
        shadow_->BeginDepthPass();
        depth_.Use();
        Uniform(depth_, "uViewProjection", lightViewProjection_);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        DrawDepth(world3d, starts, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    BindTarget(scale, quality.samples, width, height);
    glClearColor(kHorizon.r, kHorizon.g, kHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    DrawBatches(world3d, starts, false, view, shadows, stats);
    // The sky after the solid world, at the far plane: only the pixels nothing covers are shaded.
    DrawSky(view, stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(world3d, starts, true, view, shadows, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawParticles(view, stats);

    // The weapon in hand: over the world, on a projection of its own; its muzzle flash on
    // the same projection, so that it burns at the muzzle whatever the camera's angle.
    SceneView handView = view;
    handView.camera.projection =
        glm::perspectiveLH_NO(glm::radians(DrawnFieldOfView(kHandFieldOfView, aspect)), aspect, 0.01f, 10.0f);
    if (!hand.empty()) {
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawBatches(hand, handStarts, false, handView, false, stats);
    }
    DrawParticles(handView, stats, true);
    FinishTarget(width, height, false);
    RestoreDefaults();
    if (!rehearsing_) still_ = Still{std::move(view), QualityLevelOf(world), scale, width, height};
    return stats;
}

void SceneRenderer::AddRehearsalParticles(SceneView& view)
{
    // Smoke, glow and a flash each blend their own way: one of each, a step ahead of the eye,
    // so the first shot of the mission does not wait for the driver either.
    const glm::vec3 ahead = view.camera.eye + glm::vec3(glm::inverse(view.camera.view)[2]);
    const ParticleView one{ahead, 0.5f, Color{1.0f, 1.0f, 1.0f, 0.5f}};
    for (auto* group : {&view.smokes, &view.glows, &view.flashes})
        if (group->empty()) group->push_back(one);
}

void SceneRenderer::RestoreDefaults()
{
    // The interface is drawn next on GL's default state.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace sl
