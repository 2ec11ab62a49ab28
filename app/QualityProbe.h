#pragma once

#include <memory>

#include "platform/DisplayState.h"

namespace sl {

class Resources;
class SceneRenderer;
class Engine;

// A stand-in for the heaviest mission view, drawn off the player's sight to measure what
// each graphics quality costs on this machine: the mission level's streets and buildings,
// thirteen soldiers ahead, the sun and the street lights. Nothing in it moves or plays.
class QualityProbe {
public:
    explicit QualityProbe(Resources& resources);
    ~QualityProbe();

    // The median time, in milliseconds, of a 3D view at `level` drawn into the current
    // framebuffer of `width` x `height` pixels and finished; the first frame, which builds
    // programs and uploads meshes and textures, is not counted.
    double FrameMs(SceneRenderer& renderer, int level, int width, int height, int frames = 4);

private:
    DisplayState display_;
    std::unique_ptr<Engine> world_;
};

}  // namespace sl
