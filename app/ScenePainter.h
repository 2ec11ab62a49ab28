#pragma once

#include "app/Desktop.h"

namespace sl {

// The 3D renderer as the desktop's world painter: made on its first frame, inside the
// window's GL context, on the world's resources.
WorldPainter ScenePainter();

}  // namespace sl
