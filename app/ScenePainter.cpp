#include "app/ScenePainter.h"

#include <iostream>
#include <memory>

#include <SDL.h>

#include "app/QualityProbe.h"
#include "platform/Render.h"
#include "platform/World.h"
#include "render/SceneRenderer.h"

namespace sl {

namespace {
// About half a second at 60 frames a second.
constexpr int kMenuFramesBeforeRenderer = 30;
}  // namespace

ScenePainters ScenePainter(bool dynamicResolution)
{
    struct State {
        std::unique_ptr<SceneRenderer> renderer;
        bool failed = false;
        bool dynamicResolution = true;
        int menuFrames = 0;  // drawn without a 3D view before the renderer was made
        // The window may close first: its GL objects went with its context.
        ~State()
        {
            if (!SDL_GL_GetCurrentContext()) static_cast<void>(renderer.release());
        }
        SceneRenderer* Renderer(World& world)
        {
            if (failed) return nullptr;
            if (!renderer) {
                std::string error;
                renderer = SceneRenderer::Create(world.GetResources(), &error);
                if (!renderer) {
                    // The game stays playable by its interface alone; say once why the world is not drawn.
                    std::cerr << "strikeline: the 3D scene cannot be drawn: " << error << "\n";
                    failed = true;
                    return nullptr;
                }
                renderer->SetDynamicResolution(dynamicResolution);
            }
            return renderer.get();
        }
    };
    auto state = std::make_shared<State>();
    state->dynamicResolution = dynamicResolution;
    ScenePainters painters;
    painters.paint = [state](World& world, int width, int height) {
        // A menu has no 3D view: the renderer, and the mission's shaders it builds between menu
        // frames, wait until the first frames are on the screen, so the start does not wait for them.
        if (!state->renderer && state->menuFrames < kMenuFramesBeforeRenderer &&
            LiveRenderers(world, RenderKind::Camera).empty()) {
            ++state->menuFrames;
            return false;
        }
        SceneRenderer* renderer = state->Renderer(world);
        return renderer && renderer->Draw(world, width, height).coveredWindow;
    };
    painters.warm = [state](World& world, int width, int height) {
        if (LiveRenderers(world, RenderKind::Camera).empty()) return false;
        SceneRenderer* renderer = state->Renderer(world);
        return renderer && renderer->Rehearse(world, width, height);
    };
    painters.measure = [state](World& world, int level, int width, int height) -> double {
        SceneRenderer* renderer = state->Renderer(world);
        if (!renderer) return 0.0;
        QualityProbe probe(world.GetResources());
        return probe.FrameMs(*renderer, level, width, height);
    };
    return painters;
}

}  // namespace sl
