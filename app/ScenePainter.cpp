#include "app/ScenePainter.h"

#include <iostream>
#include <memory>

#include <SDL.h>

#include "platform/World.h"
#include "render/SceneRenderer.h"

namespace sl {

WorldPainter ScenePainter()
{
    struct State {
        std::unique_ptr<SceneRenderer> renderer;
        bool failed = false;
        // The window may close first: its GL objects went with its context.
        ~State()
        {
            if (!SDL_GL_GetCurrentContext()) static_cast<void>(renderer.release());
        }
    };
    auto state = std::make_shared<State>();
    return [state](World& world, int width, int height) {
        if (state->failed) return;
        if (!state->renderer) {
            std::string error;
            state->renderer = SceneRenderer::Create(world.GetResources(), &error);
            if (!state->renderer) {
                // The game stays playable by its interface alone; say once why the world is not drawn.
                std::cerr << "strikeline: the 3D scene cannot be drawn: " << error << "\n";
                state->failed = true;
                return;
            }
        }
        state->renderer->Draw(world, width, height);
    };
}

}  // namespace sl
