// The front-end module's entry point: the window, with the 3D renderer as its world painter.
#include "app/Desktop.h"
#include "app/ScenePainter.h"

extern "C" __attribute__((visibility("default"))) int strikeline_front_run(sl::Game& game, sl::DesktopSetup& setup,
                                                                           bool dynamicResolution)
{
    const sl::ScenePainters painters = sl::ScenePainter(dynamicResolution);
    setup.paintWorld = painters.paint;
    setup.warmWorld = painters.warm;
    setup.measureQuality = painters.measure;
    return sl::RunDesktop(game, setup);
}

// The loader names the entry by this type; a change of either side shows here.
static_assert(sizeof(sl::FrontEntry) == sizeof(&strikeline_front_run));
