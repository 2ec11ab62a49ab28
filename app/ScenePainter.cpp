#include "app/ScenePainter.h"

#include <iostream>
#include <memory>

#include <SDL.h>

#include "app/QualityProbe.h"
#include "platform/World.h"
#include "render/SceneRenderer.h"

namespace sl {

ScenePainters ScenePainter(bool dynamicResolution)
{
    struct State {
        std::unique_ptr<SceneRenderer> renderer;
        bool failed = false;
        bool dynamicResolution = true;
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
        SceneRenderer* renderer = state->Renderer(world);
        return renderer && renderer->Draw(world, width, height).coveredWindow;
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
