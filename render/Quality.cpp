#include "render/Quality.h"

#include <algorithm>
#include <array>

namespace sl {

namespace {

// Every level stays playable on a phone-class GPU: the lower ones draw fewer pixels and
// light at the corners, shadows start at "High". "Ultra" (5), the default, keeps to one
// pass a pixel; level 4, which no button picks, adds the finer shadow map and multisampling.
// The two lowest leave out the fine dressing, whose many small triangles cost a software
// rasteriser more than they show.
constexpr std::array<QualityPreset, 6> kPresets{{
    {0.5f, 0, 0, 0, true, false},
    {0.6f, 0, 1, 0, true, false},
    {0.8f, 0, 2, 0, true},
    {1.0f, 1024, 4, 0, false},
    {1.0f, 2048, 8, 2, false},
    {1.0f, 1024, 8, 0, false},
}};

}  // namespace

const QualityPreset& QualityFor(int level)
{
    return kPresets[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(kPresets.size()) - 1))];
}

}  // namespace sl
