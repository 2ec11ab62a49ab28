#pragma once

#include "app/Desktop.h"

namespace sl {

// The 3D renderer as the desktop's world painter: made on its first frame, inside the
// window's GL context, on the world's resources. The quality measure draws the stand-in
// mission view on the same renderer, so what it builds the game's frames have ready.
struct ScenePainters {
    WorldPainter paint;
    WorldPainter warm;
    QualityMeasure measure;
};
ScenePainters ScenePainter(bool dynamicResolution = true);

}  // namespace sl
