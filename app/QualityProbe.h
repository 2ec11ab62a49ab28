#pragma once

#include <memory>

#include "platform/DisplayState.h"
#include "platform/Math.h"

namespace sl {

class Resources;
class SceneRenderer;
class Engine;
class GameObject;
class World;

// A stand-in for the heaviest mission view, drawn off the player's sight to measure what
// each graphics quality costs on this machine: the mission level's streets and buildings,
// thirteen soldiers ahead, the sun and the street lights. Nothing in it moves or plays.
class QualityProbe {
public:
    explicit QualityProbe(Resources& resources);
    ~QualityProbe();

    // The median time, in milliseconds, of a 3D view at `level` drawn into the current
    // framebuffer of `width` x `height` pixels and finished, at the level's own scale with
    // the stretch to the window; the first frame, which builds programs and uploads meshes
    // and textures, is not counted. Every frame is drawn afresh (see Sway).
    double FrameMs(SceneRenderer& renderer, int level, int width, int height, int frames = 5);

    // Turns the eye a hair one way on even frames and the other way on odd ones, as a
    // player's aim never holds quite still. The renderer shows a view that did not change
    // from its last picture, and timing that would time a copy, not a frame.
    void Sway(int frame);
    const World& Scene() const;

private:
    DisplayState display_;
    std::unique_ptr<Engine> world_;
    GameObject* eye_ = nullptr;
    Vec3 facing_{};
};

}  // namespace sl
